#include "support/test_main.h"
#include "engine/engine_types.h"

int main(int argc, char** argv) {
    return testing_support::RunAllTests(argc, argv, engine::RegisterEngineTypes);
}
