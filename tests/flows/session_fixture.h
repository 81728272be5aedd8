#pragma once
// A fresh session on a fresh model for every test, with every box it opens recorded.

#include "flows/session.h"
#include "model/model.h"

#include <gtest/gtest.h>
#include <memory>
#include <string_view>

#include "tests/flows/recording_dialogs.h"

namespace kvz {

class SessionTest : public ::testing::Test {
protected:
    SessionTest() : model_(std::make_unique<Model>()), session(*model_, dialogs) {
        start_session(session);
    }

    Model& model() { return *model_; }
    std::string_view panel(std::string_view control) const {
        return panel_text(session.panel, control);
    }

    std::unique_ptr<Model> model_;
    RecordingDialogs dialogs;
    Session session;
};

} // namespace kvz
