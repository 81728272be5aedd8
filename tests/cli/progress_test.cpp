#include "cli/interpreter.h"

#include <gtest/gtest.h>
#include <vector>

namespace kvz::cli {
namespace {

// A front end without threads of its own learns how far a search is only through the hook.
TEST(ProgressTest, EverySearchReportsItsShareDoneUpToTheWhole) {
    Interpreter interpreter;
    std::vector<double> heard;
    interpreter.set_progress([&](double share) { heard.push_back(share); });
    bool malformed = false;
    interpreter.run("hull 0 8 4 6", malformed);
    for (const char* line : {"optimize max attack speed.int>=5 cargo=3000",
                             "pareto max attack max speed.int cargo=3000"}) {
        heard.clear();
        const auto answer = interpreter.run(line, malformed);
        ASSERT_FALSE(malformed) << *answer;
        ASSERT_FALSE(heard.empty()) << line;
        for (std::size_t i = 1; i < heard.size(); ++i) {
            EXPECT_LE(heard[i - 1], heard[i]) << line;
        }
        EXPECT_GE(heard.front(), 0.0);
        EXPECT_DOUBLE_EQ(heard.back(), 1.0) << line;
    }
}

} // namespace
} // namespace kvz::cli
