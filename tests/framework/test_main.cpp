#include "support/test_main.h"
#include "framework/framework_types.h"

int main(int argc, char** argv) {
    return testing_support::RunAllTests(argc, argv, TOOLS::RegisterFrameworkTypes);
}
