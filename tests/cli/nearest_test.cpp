// SPDX-License-Identifier: MIT
// The hint for a mistyped option or command: the nearest valid name, or none.
#include "cli/nearest.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace velquor::cli {
namespace {

// The order matters: on a tie the first listed name wins, which is why "-n" expects --no-sep
// rather than --number.
constexpr std::string_view kOptions[] = {"--help",   "--version", "--data", "--tones",
                                         "--no-sep", "--sep",     "--each", "--number"};
// Searched instead of kOptions when a case's command flag is set.
constexpr std::string_view kCommands[] = {"search", "pinyin", "strokes"};

// An empty nearest means that no hint is expected.
struct NearCase {
  const char* name;
  std::string_view typed;
  bool command;
  std::string_view nearest;
};

// These cases pin down the matching. A single leading dash is compared against the long names.
// Anything from '=' onward is ignored. Swapping two neighbours counts as one edit. A prefix of a
// name counts as near. Two edits are accepted in a long name but not in a short one. Input that is
// only dashes, or empty before '=', gets no hint.
const NearCase kCases[] = {
    {"a short option for a long one", "-e", false, "--each"},
    {"the start of a name", "--tone", false, "--tones"},
    {"a name with more after it", "--separator", false, "--sep"},
    {"a value after =", "--sepp=,", false, "--sep"},
    {"a letter swapped in a short name", "--spe", false, "--sep"},
    {"a letter swapped in a long name", "--tnoes", false, "--tones"},
    {"a letter missing", "--nosep", false, "--no-sep"},
    {"a letter changed", "--dita", false, "--data"},
    {"two edits in a long name", "--vesrino", false, "--version"},
    {"the first listed wins a tie", "-n", false, "--no-sep"},
    {"one letter near no name", "-x", false, ""},
    {"the start of a name, two letters", "-he", false, "--help"},
    {"two letters one edit away give no hint", "-sp", false, ""},
    {"neighbours swapped at the end", "--eahc", false, "--each"},
    {"two edits in a short name", "--tpnws", false, ""},
    {"a name of its own", "--colour", false, ""},
    {"nothing but dashes", "--", false, ""},
    {"nothing before =", "--=x", false, ""},
    {"a misspelt command", "serch", true, "search"},
    {"a command in the singular", "stroke", true, "strokes"},
    {"the start of a command", "pin", true, "pinyin"},
    {"a word that is no command", "translate", true, ""},
    {"Chinese text for a command", "你好", true, ""},
};

// The same nearest_name is used for both options and commands; only the list of names it is given
// differs.
TEST(NearestName, Cases) {
  for (const NearCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::span<const std::string_view> names = c.command ? std::span<const std::string_view>(kCommands)
                                                              : std::span<const std::string_view>(kOptions);
    EXPECT_EQ(nearest_name(c.typed, names), c.nearest);
  }
}

}  // namespace
}  // namespace velquor::cli
