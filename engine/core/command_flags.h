#pragma once
// A command line declared as one table of flags: the parser and the --help lines are both made from
// it, so a flag cannot be parsed without being documented or documented without being parsed. The
// game, its tools and the manual page writer share it; it is header-only, so a tool uses it without
// linking any of the engine.
//
// Flags are "--name VALUE", "--name=VALUE" or, for a flag without a value, "--name" alone; an alias
// ("-h") is another spelling of the same flag. Arguments that do not begin with '-' are operands,
// kept in order for a command that takes them (a score file, output files).

#include "engine/core/result.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class Options> struct Flag {
    std::string_view name;
    // Another spelling of the same flag ("-h"); empty when there is none.
    std::string_view alias = {};
    // What the value stands for ("N", "FILE"); empty for a flag that takes none.
    std::string_view value = {};
    // What the flag does, in a few words; '\n' starts a new line of the same text in --help.
    std::string_view help = {};
    // Reads the value into the options, or says in one line why it cannot.
    Result<void> (*apply)(Options&, const std::string& value) = nullptr;
};

// Whether a command takes arguments that are no flag.
enum class Operands { None, Any };

template <class Options> struct CommandLine {
    Options options{};
    // The arguments that are no flag, in order (with Operands::Any).
    std::vector<std::string> operands{};
};

// Reads `args` (without the program's name) with the table; the first error, in one line, fails it.
template <class Options>
Result<CommandLine<Options>> ParseFlags(std::span<const Flag<Options>> flags,
                                        const std::vector<std::string>& args,
                                        Operands operands = Operands::None) {
    CommandLine<Options> result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (operands == Operands::Any && (name.size() < 2 || name[0] != '-')) {
            result.operands.push_back(name);
            continue;
        }
        std::string value;
        bool hasInlineValue = false;
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInlineValue = true;
        }
        const Flag<Options>* flag = nullptr;
        for (const Flag<Options>& candidate : flags) {
            if (candidate.name == name || (!candidate.alias.empty() && candidate.alias == name)) {
                flag = &candidate;
                break;
            }
        }
        if (flag == nullptr) {
            return Fail("unknown option '" + args[i] + "' (see --help)");
        }
        const bool takesValue = !flag->value.empty();
        if (takesValue && !hasInlineValue) {
            if (i + 1 >= args.size()) {
                return Fail(name + " needs a value");
            }
            value = args[++i];
        } else if (!takesValue && hasInlineValue) {
            return Fail(name + " takes no value");
        }
        if (Result<void> applied = flag->apply(result.options, value); !applied) {
            return Fail(applied.Error());
        }
    }
    return result;
}

// "--name VALUE, -alias", as --help lists a flag.
template <class Options> std::string FlagLabel(const Flag<Options>& flag) {
    std::string label(flag.name);
    if (!flag.value.empty()) {
        label += " ";
        label += flag.value;
    }
    if (!flag.alias.empty()) {
        label += ", ";
        label += flag.alias;
    }
    return label;
}

// The flags' lines of --help: each label indented by two, its help from the 23rd column on (below
// the label when the label reaches it), every line ending in '\n'.
template <class Options> std::string FlagHelp(std::span<const Flag<Options>> flags) {
    constexpr std::size_t kColumn = 22;
    const std::string indent(kColumn, ' ');
    std::string out;
    for (const Flag<Options>& flag : flags) {
        const std::string label = "  " + FlagLabel(flag);
        out += label;
        out += label.size() + 2 > kColumn ? "\n" + indent : std::string(kColumn - label.size(), ' ');
        for (char c : flag.help) {
            out += c;
            out += c == '\n' ? indent : "";
        }
        out += "\n";
    }
    return out;
}

// A switch: the flag sets the options' field to true.
template <class Options, bool Options::*field> Result<void> SetSwitch(Options& options, const std::string&) {
    options.*field = true;
    return {};
}

} // namespace engine
