// The answers' keys for how a search ended; the rules behind them are tested in flows and model.

#include "cli/autofit_commands.h"
#include "model/model.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvz::cli {
namespace {

std::unique_ptr<Model> planetary_destroyer() {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 8, 5, 3);
    return model;
}

bool ends_with(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const std::vector<std::string_view> Front{"max", "attack", "max", "speed.int", "cargo=3000"};

TEST(AutofitAnswers, AThinnedFrontSaysSo) {
    const auto model = planetary_destroyer();
    SearchSettings search;
    search.front_cap = 3;
    bool malformed = false;
    const std::string answer = pareto_command(*model, Front, search, malformed);
    EXPECT_FALSE(malformed);
    EXPECT_TRUE(ends_with(answer, "]}], \"thinned\": true, \"proven\": true}")) << answer;
}

// A budget far too short for the biggest hull: the answers are not proven, whatever they hold.
TEST(AutofitAnswers, ASearchOutOfTimeIsNotProven) {
    const auto model = planetary_destroyer();
    SearchSettings search;
    search.time_limit = 1e-6;
    bool malformed = false;
    EXPECT_TRUE(ends_with(pareto_command(*model, Front, search, malformed), "\"proven\": false}"));
    EXPECT_TRUE(ends_with(optimize_command(*model, {"max", "attack"}, search, malformed),
                          "\"proven\": false}"));
    EXPECT_FALSE(malformed);
}

} // namespace
} // namespace kvz::cli
