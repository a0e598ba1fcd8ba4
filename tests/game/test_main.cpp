#include "support/test_main.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
    return testing_support::RunAllTests(argc, argv, Game::RegisterGameTypes);
}
