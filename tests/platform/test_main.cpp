#include "support/test_main.h"
#include "platform/platform_types.h"

int main(int argc, char** argv) {
    return testing_support::RunAllTests(argc, argv, platform::RegisterPlatformTypes);
}
