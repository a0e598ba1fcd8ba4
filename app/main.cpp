#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/history_export.h"
#include "app/last_chance.h"
#include "app/runtime.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    app::InstallLastChanceHandler();
    return app::RunWithLastChance([&] {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const app::ParseResult parsed = app::ParseCommandLine(args);
        if (!parsed) {
            std::fprintf(stderr, "slidepuzzle: %s\n", parsed.Error().c_str());
            return 2;
        }
        if (parsed->options.help) {
            std::fputs(app::HelpText().c_str(), stdout);
            return 0;
        }
        if (parsed->options.version) {
            std::printf("slidepuzzle %s\n", SLIDEPUZZLE_VERSION);
            return 0;
        }
        if (parsed->options.exportHistory) {
            return app::ExportHistory(parsed->options);
        }
        return app::Run(parsed->options, app::ExecutablePath(argv[0]).string());
    });
}
