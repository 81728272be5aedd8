#include "flows/file_commands.h"

#include "flows/editing.h"
#include "flows/library_tab.h"
#include "tests/flows/session_fixture.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kvz {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Answers every dialog with a fixed name, after wandering off to another folder as a real
// dialog may.
class ScriptedChooser final : public FileChooser {
public:
    std::optional<std::string> choose(const FileRequest& request) override {
        requests.push_back(request);
        if (!wander_to.empty()) {
            fs::current_path(wander_to);
        }
        return answer;
    }
    std::optional<std::string> answer;
    fs::path wander_to;
    std::vector<FileRequest> requests;
};

// Each test runs in a folder of its own, as the program runs in its working folder.
class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest() {
        fs::create_directories(folder / "elsewhere");
        fs::current_path(folder);
    }
    ~FileCommandsTest() override { fs::current_path(previous); }

    // A window's life: start, the given actions, close.
    struct Run {
        std::unique_ptr<Model> model = std::make_unique<Model>();
        RecordingDialogs dialogs;
        Session session{*model, dialogs};
        Run() { FormCreate(session); }
        void add(const std::string& name) {
            session.library.name_field = name;
            ASSERT_TRUE(BitBtn2Click(session));
        }
    };

    testing::TempFolder temp{"kvarzon-flows-"};
    const fs::path folder = temp.path();
    const fs::path previous = fs::current_path();
};

TEST_F(FileCommandsTest, AMissingDefaultLibraryStartsEmptyAndExitLeavesAnEmptyFile) {
    Run run;
    EXPECT_EQ(run.session.library.counter, "0 / 50");
    EXPECT_TRUE(run.dialogs.shown.empty());
    EXPECT_TRUE(FormClose(run.session));
    EXPECT_TRUE(fs::exists("default.kvz"));
    EXPECT_EQ(fs::file_size("default.kvz"), 0u);
}

TEST_F(FileCommandsTest, ProjectsSurviveARestartByteForByte) {
    {
        Run run;
        add_component(run.session, 11, 1);
        run.add("Первый");
        run.add("Второй");
        ASSERT_TRUE(FormClose(run.session));
    }
    const std::string written = contents("default.kvz");
    EXPECT_EQ(written.size(), 2u * 1280u);

    Run again;
    EXPECT_EQ(again.session.library.list.rows, (Rows{"Первый", "Второй"}));
    EXPECT_EQ(again.session.library.counter, "2 / 50");
    ASSERT_TRUE(FormClose(again.session));
    EXPECT_EQ(contents("default.kvz"), written);
    EXPECT_FALSE(fs::exists("default.kvz.bak"));
}

TEST_F(FileCommandsTest, ALibraryNotReadWholeIsKeptBeforeTheExitWrite) {
    {
        Run run;
        run.add("Первый");
        ASSERT_TRUE(FormClose(run.session));
    }
    std::ofstream("default.kvz", std::ios::binary | std::ios::app) << "обрывок";
    const std::string damaged = contents("default.kvz");

    Run run;
    EXPECT_EQ(run.session.library.counter, "1 / 50");
    ASSERT_TRUE(FormClose(run.session));
    EXPECT_EQ(contents("default.kvz.bak"), damaged);
    EXPECT_EQ(fs::file_size("default.kvz"), 1280u);
}

TEST_F(FileCommandsTest, ALibraryThatCannotBeOpenedIsNeitherReplacedNorLost) {
    std::filesystem::create_directory("default.kvz"); // exists, but no library can be read
    Run run;
    EXPECT_EQ(run.session.library.counter, "0 / 50");
    EXPECT_FALSE(FormClose(run.session));
    EXPECT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_TRUE(fs::is_directory("default.kvz"));
}

TEST_F(FileCommandsTest, OpeningAFileWithMoreThanFiftyProjectsSaysHowManyWereLeft) {
    {
        Run run;
        for (int i = 0; i < 30; ++i) {
            run.add("П" + std::to_string(i));
        }
        ASSERT_TRUE(save_library(run.session, "thirty.kvz"));
    }
    const std::string thirty = contents("thirty.kvz");
    std::ofstream("sixty.kvz", std::ios::binary) << thirty << thirty;

    Run run;
    EXPECT_TRUE(open_library(run.session, "sixty.kvz"));
    EXPECT_EQ(run.session.library.counter, "50 / 50");
    EXPECT_EQ(run.dialogs.shown,
              std::vector{Message("Файл \"sixty.kvz\" прочитан не полностью: пропущено "
                                  "проектов: 10.",
                                  "Внимание!")});
}

TEST_F(FileCommandsTest, DialogsLeaveTheWorkingDirectoryWhereItWas) {
    Run run;
    run.add("Первый");
    ScriptedChooser chooser;
    chooser.wander_to = folder / "elsewhere";
    chooser.answer = (folder / "elsewhere" / "копия.kvz").string();

    EXPECT_TRUE(N4Click(run.session, chooser));
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_TRUE(N2Click(run.session, chooser));
    EXPECT_EQ(fs::current_path(), folder);
    chooser.answer.reset();
    EXPECT_FALSE(N5Click(run.session, chooser));
    EXPECT_EQ(fs::current_path(), folder);

    ASSERT_EQ(chooser.requests.size(), 3u);
    EXPECT_STREQ(chooser.requests[0].title, "Сохранить проекты");
    EXPECT_STREQ(chooser.requests[0].extension, "kvz");
    EXPECT_EQ(chooser.requests[0].directory, folder.string());
    EXPECT_STREQ(chooser.requests[1].title, "Выгрузить проект");
    EXPECT_STREQ(chooser.requests[1].filter, "текстовый|*.txt");
    EXPECT_STREQ(chooser.requests[2].title, "Загрузить проекты");
    EXPECT_FALSE(chooser.requests[2].save);
    EXPECT_EQ(run.session.library.counter, "1 / 50");
}

TEST_F(FileCommandsTest, SavingAnEmptyLibraryOpensNoDialog) {
    Run run;
    ScriptedChooser chooser;
    EXPECT_FALSE(N4Click(run.session, chooser));
    EXPECT_TRUE(chooser.requests.empty());
}

TEST_F(FileCommandsTest, OpeningReplacesTheLibraryAndClearsTheSummary) {
    Run run;
    run.add("Сохранён");
    ASSERT_TRUE(save_library(run.session, "saved.kvz"));
    run.add("Лишний");
    ListBox5Click(run.session, 0);

    EXPECT_TRUE(open_library(run.session, "saved.kvz"));
    EXPECT_EQ(run.session.library.list.rows, Rows{"Сохранён"});
    EXPECT_EQ(run.session.library.list.selected, -1);
    EXPECT_EQ(run.session.library.hull_line, "Корпус:");
    EXPECT_EQ(run.session.library.counter, "1 / 50");
}

TEST_F(FileCommandsTest, FailuresNameTheFileAndChangeNothing) {
    Run run;
    run.add("Первый");

    EXPECT_FALSE(open_library(run.session, "нет такого.kvz"));
    EXPECT_EQ(run.session.library.list.rows, Rows{"Первый"});
    EXPECT_FALSE(save_library(run.session, "/dev/full"));
    EXPECT_FALSE(export_report(run.session, "no-such-folder/report.txt"));

    ASSERT_EQ(run.dialogs.shown.size(), 3u);
    for (const ShownBox& box : run.dialogs.shown) {
        EXPECT_EQ(box.caption, "Ошибка.");
    }
    EXPECT_EQ(run.dialogs.shown[0].text, "Файл \"нет такого.kvz\" не найден.");
    EXPECT_NE(run.dialogs.shown[1].text.find("/dev/full"), std::string::npos);
    EXPECT_NE(run.dialogs.shown[1].text.find("нет места"), std::string::npos);
    EXPECT_NE(run.dialogs.shown[2].text.find("no-such-folder/report.txt"), std::string::npos);
}

// Reading this process's memory from address 0 fails with an input error after the file opened.
TEST_F(FileCommandsTest, AReadErrorIsNamedAndWhatWasReadIsKept) {
    Run run;
    run.add("Первый");
    EXPECT_TRUE(open_library(run.session, "/proc/self/mem"));
    ASSERT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.dialogs.shown[0].text,
              "Файл \"/proc/self/mem\" прочитан не полностью: ошибка чтения.");
    EXPECT_EQ(run.dialogs.shown[0].caption, "Внимание!");
    EXPECT_TRUE(run.session.library.list.rows.empty()) << "the library it replaced is gone";
}

} // namespace
} // namespace kvz
