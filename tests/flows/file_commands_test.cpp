/*
 * Runs the program's file life in a temporary working folder: start-up reads default.kvz, changes
 * go to default.kvz.recovery, and closing writes the library back. FormCreate and FormClose frame
 * a window's life, and a refused start or close is told by a false result. The tests put trouble
 * between those two calls, such as damaged files, another writer, a second window or a killed
 * process, and then compare bytes on disk, dialogs and rows. Names are mostly relative, so the
 * working directory is state shared by the fixture, the file dialogs and the commands.
 */
#include "flows/editing.h"
#include "flows/file_commands.h"
#include "flows/history.h"
#include "flows/library_tab.h"

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/flows/session_fixture.h"
#include "tests/temp_folder.h"

namespace kvz {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string and no failure, which is why the tests check existence or size separately where
// it matters.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Answers every dialog with a fixed name, after wandering off to another folder as a real
// dialog may.
class ScriptedChooser final : public FileChooser {
public:
    // The request is recorded before the folder changes. The change is to the working directory of
    // the whole process, so the command that called the dialog has to put it back.
    std::optional<std::string> choose(const FileRequest& request) override {
        requests.push_back(request);
        if (!wander_to.empty()) {
            fs::current_path(wander_to);
        }
        return answer;
    }
    // An empty optional stands for a cancelled dialog.
    std::optional<std::string> answer;
    fs::path wander_to;
    std::vector<FileRequest> requests;
};

// Each test runs in a folder of its own, as the program runs in its working folder.
class FileCommandsTest : public ::testing::Test {
protected:
    // The folder has to exist before the process moves into it. From then on plain names such as
    // "default.kvz" fall inside it.
    FileCommandsTest() {
        fs::create_directories(folder / "elsewhere");
        fs::current_path(folder);
    }
    // The body of a destructor runs before the members are destroyed, so the process has left the
    // folder by the time temp goes.
    ~FileCommandsTest() override { fs::current_path(previous); }

    // A window's life: start, the given actions, close.
    // answers: for the questions start-up asks.
    struct Run {
        // The session holds references to the model and the dialogs, so both are declared before
        // it and are destroyed after it.
        std::unique_ptr<Model> model = std::make_unique<Model>();
        RecordingDialogs dialogs;
        Session session{*model, dialogs};
        // Holds FormCreate's answer, false when the user chose to quit at the start-up question.
        bool started = false;
        explicit Run(std::deque<bool> answers = {}) {
            // The answers must be queued before FormCreate, because start-up itself may ask about
            // a second window or a recovery copy.
            dialogs.answers = std::move(answers);
            started = FormCreate(session);
        }
        // Stores the current ship as a new project under the given name, which BitBtn2Click takes
        // from the name field.
        void add(const std::string& name) {
            session.library.name_field = name;
            ASSERT_TRUE(BitBtn2Click(session));
        }
    };

    // Declaration order matters here: folder is taken from temp, and previous must read the
    // working directory before the constructor's body changes it.
    testing::TempFolder temp{"kvarzon-flows-"};
    const fs::path folder = temp.path();
    const fs::path previous = fs::current_path();
};

// A missing file counts as an empty library, not as an error, so nothing is shown. The exit then
// creates the file with zero bytes, since no project means no record.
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
        // The block destroys the first window before the next one starts. Two live sessions in one
        // folder would bring up the second-window question.
        Run run;
        add_component(run.session, 11, 1);
        run.add("Первый");
        run.add("Второй");
        ASSERT_TRUE(FormClose(run.session));
    }
    const std::string written = contents("default.kvz");
    // The file is nothing but records of 1280 bytes one after another, so two projects make 2560
    // bytes.
    EXPECT_EQ(written.size(), 2u * 1280u);

    Run again;
    EXPECT_EQ(again.session.library.list.rows, (Rows{"Первый", "Второй"}));
    EXPECT_EQ(again.session.library.counter, "2 / 50");
    ASSERT_TRUE(FormClose(again.session));
    EXPECT_EQ(contents("default.kvz"), written);
    // Writing back what was read makes no backup, since nothing is lost.
    EXPECT_FALSE(fs::exists("default.kvz.bak"));
}

TEST_F(FileCommandsTest, ALibraryNotReadWholeIsKeptBeforeTheExitWrite) {
    {
        Run run;
        run.add("Первый");
        ASSERT_TRUE(FormClose(run.session));
    }
    // The tail is far shorter than a record, so the file holds one whole project and a remainder
    // that cannot be read as one.
    std::ofstream("default.kvz", std::ios::binary | std::ios::app) << "обрывок";
    const std::string damaged = contents("default.kvz");

    Run run;
    EXPECT_EQ(run.session.library.counter, "1 / 50");
    ASSERT_TRUE(FormClose(run.session));
    EXPECT_EQ(contents("default.kvz.bak"), damaged);
    // The exit writes the one project that was read. The remainder survives in the backup alone,
    // so the backup has to be made first.
    EXPECT_EQ(fs::file_size("default.kvz"), 1280u);
}

TEST_F(FileCommandsTest, ALibraryThatCannotBeOpenedIsNeitherReplacedNorLost) {
    std::filesystem::create_directory("default.kvz"); // exists, but no library can be read
    Run run;
    EXPECT_EQ(run.session.library.counter, "0 / 50");
    // The empty list on the screen does not mean an empty file, so the exit refuses to write, says
    // so once and reports failure.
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
        ASSERT_TRUE(FormClose(run.session));
    }
    const std::string thirty = contents("thirty.kvz");
    // Records carry no file header, so joining the file to itself gives a valid library of 60
    // projects, more than the window could hold to save.
    std::ofstream("sixty.kvz", std::ios::binary) << thirty << thirty;

    Run run;
    EXPECT_TRUE(open_library(run.session, "sixty.kvz"));
    EXPECT_EQ(run.session.library.counter, "50 / 50");
    // The second window starts with the 30 projects of the default library. The count of 10 is 60
    // less the capacity of 50, which shows that opening replaces those projects: adding to them
    // would have left out 40.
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
    // The answer is an absolute path, so it means the same file before and after the working
    // directory is put back.
    chooser.answer = (folder / "elsewhere" / "копия.kvz").string();

    EXPECT_TRUE(N4Click(run.session, chooser));
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_TRUE(N2Click(run.session, chooser));
    EXPECT_EQ(fs::current_path(), folder);
    // A cancelled dialog has wandered off too, so the folder must be restored on this path as
    // well.
    chooser.answer.reset();
    EXPECT_FALSE(N5Click(run.session, chooser));
    EXPECT_EQ(fs::current_path(), folder);

    ASSERT_EQ(chooser.requests.size(), 3u);
    EXPECT_STREQ(chooser.requests[0].title, "Сохранить проекты");
    EXPECT_STREQ(chooser.requests[0].extension, "kvz");
    // The dialog is offered the working folder each time, not the one where the previous dialog
    // ended up.
    EXPECT_EQ(chooser.requests[0].directory, folder.string());
    EXPECT_STREQ(chooser.requests[1].title, "Выгрузить проект");
    EXPECT_STREQ(chooser.requests[1].filter, "текстовый|*.txt");
    EXPECT_STREQ(chooser.requests[2].title, "Загрузить проекты");
    EXPECT_FALSE(chooser.requests[2].save);
    EXPECT_EQ(run.session.library.counter, "1 / 50");
}

// The empty library is refused before the chooser is called, so the user is not asked for a name
// that would go unused.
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
    // Selecting a project first gives the reset something to clear: the selection must return to
    // -1 and the hull line to its bare caption.
    ListBox5Click(run.session, 0);

    EXPECT_TRUE(open_library(run.session, "saved.kvz"));
    EXPECT_EQ(run.session.library.list.rows, Rows{"Сохранён"});
    EXPECT_EQ(run.session.library.list.selected, -1);
    EXPECT_EQ(run.session.library.hull_line, "Корпус:");
    EXPECT_EQ(run.session.library.counter, "1 / 50");
}

struct FailureCase {
    const char* label;
    std::function<std::string()> make; // prepares the file and answers its name
    // Opening, saving and exporting share this signature, which lets one test body serve all
    // three.
    bool (*command)(Session&, const std::string&);
    std::string message; // %s stands for the file's name

    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }
};

class FileFailureTest : public FileCommandsTest,
                        public ::testing::WithParamInterface<FailureCase> {};

// Nothing ever opens the other end of the pipe, so an ordinary blocking open would hang the test.
// The commands must look at the kind of file before opening it.
std::string fifo() {
    EXPECT_EQ(::mkfifo("pipe.kvz", 0600), 0);
    return "pipe.kvz";
}

// The temporary stream is closed at the end of its statement, so the content is on disk before the
// permissions are reduced to reading by the owner.
std::string read_only_file() {
    std::ofstream("kept.kvz") << "kept";
    fs::permissions("kept.kvz", fs::perms::owner_read);
    return "kept.kvz";
}

// Every failure is told under "Ошибка." with the file's name and the reason, and changes
// neither the library nor the file. A pipe is refused at once rather than waited on.
TEST_P(FileFailureTest, NamesTheFileAndTheReasonAndChangesNothing) {
    Run run;
    run.add("Первый");
    const FailureCase& c = GetParam();
    const std::string path = c.make();
    // Decides whether the file can be compared at all. Reading the pipe would block, and the
    // absolute names belong to the system. For a missing file this is false too, so contents is
    // not called.
    const bool ours = fs::path(path).is_relative() && fs::is_regular_file(path);
    const std::string before = ours ? contents(path) : "";

    EXPECT_FALSE(c.command(run.session, path));
    std::string expected = c.message;
    // Replaces the two characters of the first %s with the path, so the message must repeat the
    // name exactly as the command received it.
    expected.replace(expected.find("%s"), 2, path);
    EXPECT_EQ(run.dialogs.shown, std::vector{Message(expected, "Ошибка.")});
    EXPECT_EQ(run.session.library.list.rows, Rows{"Первый"});
    EXPECT_EQ(run.session.library.counter, "1 / 50");
    if (ours) {
        EXPECT_EQ(contents(path), before);
    }
}

// On Linux /proc/self/mem opens normally and fails at the first read, which gives an error after a
// successful open. /dev/full is a device and is refused by its kind, before its full state could
// matter.
INSTANTIATE_TEST_SUITE_P(
    Commands, FileFailureTest,
    ::testing::Values(
        FailureCase{"OpenMissing", [] { return std::string("нет такого.kvz"); }, open_library,
                    "Файл \"%s\" не найден."},
        FailureCase{"OpenFifo", fifo, open_library,
                    "Не удалось открыть файл \"%s\": это не обычный файл."},
        FailureCase{"OpenFailingPartWay", [] { return std::string("/proc/self/mem"); },
                    open_library, "Файл \"%s\" не прочитан: ошибка чтения. Проекты не изменены."},
        FailureCase{"SaveFifo", fifo, save_library,
                    "Не удалось записать файл \"%s\": это не обычный файл."},
        FailureCase{"SaveReadOnly", read_only_file, save_library,
                    "Не удалось записать файл \"%s\": нет прав на запись."},
        FailureCase{"SaveNoFolder", [] { return std::string("no-such-folder/copy.kvz"); },
                    save_library, "Не удалось создать файл \"%s\": нет такой папки."},
        FailureCase{"ReportFifo", fifo, export_report,
                    "Не удалось записать файл \"%s\": это не обычный файл."},
        FailureCase{"ReportReadOnly", read_only_file, export_report,
                    "Не удалось записать файл \"%s\": нет прав на запись."},
        FailureCase{"ReportDevice", [] { return std::string("/dev/full"); }, export_report,
                    "Не удалось записать файл \"%s\": это не обычный файл."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.label; });

TEST_F(FileCommandsTest, AnUnreadableDefaultLibraryIsNeitherEmptiedNorReplaced) {
    fs::create_symlink("/proc/self/mem", "default.kvz"); // opens, then fails to read
    Run run;
    // The window looks just like one with no library, so the failed read must be remembered until
    // the exit. Otherwise these zero projects would be written in place of the file.
    EXPECT_EQ(run.session.library.counter, "0 / 50");
    EXPECT_TRUE(run.dialogs.shown.empty()) << "a start-up read stays silent";
    EXPECT_FALSE(FormClose(run.session));
    EXPECT_EQ(run.dialogs.shown,
              std::vector{Message("Файл \"default.kvz\" не прочитан: ошибка чтения.", "Ошибка.")});
    // The link itself must still be there, since writing a new file over the name would have
    // replaced it.
    EXPECT_TRUE(fs::is_symlink("default.kvz"));
}

TEST_F(FileCommandsTest, TheExitAsksBeforeReplacingALibraryChangedElsewhere) {
    {
        Run run;
        run.add("Наш");
        ASSERT_TRUE(FormClose(run.session));
    }
    // The declined pass comes first and leaves the other program's bytes in place, and the
    // accepted pass starts from them.
    for (const bool replace : {false, true}) {
        Run run;
        run.add("Этого окна");
        // Another program rewrites the file after start-up, keeping its size.
        std::string theirs = contents("default.kvz");
        // One byte inside the first 1280-byte record changes, so the size gives no hint. The
        // letter differs between the passes, because writing 'a' twice would leave the second pass
        // with no change to detect.
        theirs[1261] = replace ? 'b' : 'a';
        std::ofstream("default.kvz", std::ios::binary) << theirs;
        run.dialogs.answers = {replace};
        EXPECT_EQ(FormClose(run.session), replace);
        ASSERT_EQ(run.dialogs.shown.size(), 1u);
        EXPECT_EQ(run.dialogs.shown[0],
                  Question("Файл \"default.kvz\" изменён другой программой после того, как был "
                           "прочитан.\nЗаменить его проектами этого окна? Прежний файл будет "
                           "сохранён как \"default.kvz.bak\".",
                           "Внимание!"));
        if (replace) {
            EXPECT_EQ(contents("default.kvz.bak"), theirs);
            // The two records are the project read at start-up and the one added in this window.
            // The other program's bytes live on in the backup.
            EXPECT_EQ(fs::file_size("default.kvz"), 2u * 1280u);
        } else {
            EXPECT_EQ(contents("default.kvz"), theirs);
        }
        // A declined exit keeps the recovery copy, and the next start would then ask about it.
        // Removing a file that is not there is no error, so the line suits both passes.
        fs::remove("default.kvz.recovery");
    }
}

TEST_F(FileCommandsTest, ASecondWindowInTheFolderIsToldAndMayOnlyRead) {
    // This window stays alive throughout the test and holds the folder's lock, although it has not
    // written default.kvz yet.
    Run first;
    first.add("Первый");
    const std::string question =
        "Проекты этой папки (файл \"default.kvz\") уже открыты в другом окне Кварзона.\n"
        "OK: продолжить только для чтения, при закрытии проекты не будут записаны в файл.\n"
        "Отмена: закрыть программу.";

    Run quitting({false});
    EXPECT_FALSE(quitting.started);
    EXPECT_EQ(quitting.dialogs.shown, std::vector{Question(question, "Внимание!", true)});

    Run reading({true});
    EXPECT_TRUE(reading.started);
    // A read-only window may close quietly as long as it has nothing to lose. After the add below
    // the same call refuses.
    EXPECT_TRUE(FormClose(reading.session)) << "nothing changed, nothing to write";
    reading.add("Второй");
    EXPECT_FALSE(FormClose(reading.session));
    EXPECT_FALSE(fs::exists("default.kvz"));
    EXPECT_EQ(fs::file_size("default.kvz.recovery"), 1280u) << "the recovery copy is the first's";

    ASSERT_TRUE(FormClose(first.session));
    // The first session still exists, so its lock is released by hand. The next window then starts
    // as the only one and asks nothing.
    first.session.default_library.lock.release();
    Run after_the_first_closed;
    EXPECT_EQ(after_the_first_closed.session.library.list.rows, Rows{"Первый"});
}

// The owner writes its own projects over "default.kvz" at exit: a read-only window writing there
// would lose its projects or the owner's, whatever the file is called and whether it exists yet.
TEST_F(FileCommandsTest, AReadOnlyWindowNeverWritesOverTheLibraryTheOtherOwns) {
    Run owner;
    owner.add("Первый");
    Run reading({true});
    ASSERT_TRUE(reading.session.default_library.read_only);
    reading.add("Второй");
    // The message quotes the path as the caller spelled it, not the file it resolves to.
    const auto refusal = [](const std::string& path) {
        return Message("Файл \"" + path +
                           "\" не записан: в нём проекты, открытые в другом окне Кварзона, а это "
                           "окно открыло их только для чтения.\nВыберите другое имя файла.",
                       "Ошибка.");
    };
    // Both writers must refuse, since a report would destroy the library just as a save would. The
    // parentheses in std::vector(2, ...) make two copies of the message, one for each command.
    const auto refused = [&](const std::string& path) {
        reading.dialogs.shown.clear();
        EXPECT_FALSE(save_library(reading.session, path)) << path;
        EXPECT_FALSE(export_report(reading.session, path)) << path;
        EXPECT_EQ(reading.dialogs.shown, std::vector(2, refusal(path)));
    };

    // The file does not exist yet, so the refusal cannot depend on comparing existing files.
    refused("default.kvz");
    EXPECT_FALSE(fs::exists("default.kvz")) << "not written by the owner yet";
    ASSERT_TRUE(FormClose(owner.session));
    const std::string owners = contents("default.kvz");
    fs::create_symlink("default.kvz", "link.kvz");
    // Three spellings of one file: the plain name, a detour through ".." and a symbolic link. A
    // comparison of the strings alone would let the last two through.
    for (const std::string& path :
         {std::string("default.kvz"), (folder / "elsewhere" / ".." / "default.kvz").string(),
          std::string("link.kvz")}) {
        refused(path);
    }
    // Through the dialog too, after it wandered off to another folder.
    ScriptedChooser chooser;
    chooser.wander_to = folder / "elsewhere";
    chooser.answer = (folder / "default.kvz").string();
    reading.dialogs.shown.clear();
    EXPECT_FALSE(N4Click(reading.session, chooser));
    // The chart is written by a callback, so the refusal has to come before the callback is run.
    // Reaching it at all fails the test.
    EXPECT_FALSE(save_chart(reading.session, chooser, [](const std::string&) {
        ADD_FAILURE() << "the chart was written";
        return true;
    }));
    EXPECT_EQ(reading.dialogs.shown, std::vector(2, refusal(*chooser.answer)));
    EXPECT_EQ(contents("default.kvz"), owners);

    // Any other file, even one called so in another folder, stays the window's to write.
    reading.dialogs.shown.clear();
    EXPECT_TRUE(save_library(reading.session, "copy.kvz"));
    // What counts is the file, not its name: default.kvz in another folder is not the owner's
    // library.
    EXPECT_TRUE(save_library(reading.session, "elsewhere/default.kvz"));
    EXPECT_TRUE(reading.dialogs.shown.empty());
    EXPECT_EQ(fs::file_size("copy.kvz"), 1280u);
    EXPECT_TRUE(save_library(owner.session, "default.kvz")) << "the owner may";
}

TEST_F(FileCommandsTest, AWindowKilledAfterAChangeIsRecoveredAtTheNextStart) {
    {
        Run run;
        run.add("Сохранён");
        ASSERT_TRUE(FormClose(run.session));
    }
    const std::string saved = contents("default.kvz");
    // No window is open in the parent at this point, so the child gets the folder to itself.
    // SIGKILL runs no destructors and no exit code, so the child leaves the recovery copy behind
    // and cannot delete the temporary folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Run run;
        run.add("Не записан");
        ::raise(SIGKILL);
    }
    int status = 0;
    // Waiting makes sure the child is gone before its files are examined and the next window
    // starts.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(contents("default.kvz"), saved) << "the exit write never ran";

    const std::string question =
        "Найдена копия проектов \"default.kvz.recovery\", записанная позже файла "
        "\"default.kvz\": в прошлый раз программа завершилась, не записав проекты.\n"
        "Восстановить проекты из копии? Файл \"default.kvz\" будет сохранён как "
        "\"default.kvz.bak\".\nОтмена оставит копию в файле \"default.kvz.recovery.bak\".";
    {
        Run declined({false});
        EXPECT_EQ(declined.dialogs.shown, std::vector{Question(question, "Внимание!", true)});
        EXPECT_EQ(declined.session.library.list.rows, Rows{"Сохранён"});
        EXPECT_FALSE(fs::exists("default.kvz.recovery"));
        ASSERT_TRUE(fs::exists("default.kvz.recovery.bak"));
        // Declining moves the copy aside. Renaming it back recreates the situation after the kill,
        // so the accepting answer can be tried on the same data.
        fs::rename("default.kvz.recovery.bak", "default.kvz.recovery");
    }

    Run restored({true});
    // The copy holds the whole library and not just the unsaved change, so the saved project comes
    // back from it as well.
    EXPECT_EQ(restored.session.library.list.rows, (Rows{"Сохранён", "Не записан"}));
    EXPECT_EQ(restored.session.library.counter, "2 / 50");
    ASSERT_TRUE(FormClose(restored.session));
    EXPECT_EQ(contents("default.kvz.bak"), saved);
    EXPECT_EQ(fs::file_size("default.kvz"), 2u * 1280u);
    EXPECT_FALSE(fs::exists("default.kvz.recovery")) << "removed by the exit write";
}

TEST_F(FileCommandsTest, EveryChangeToTheLibraryReachesTheRecoveryCopy) {
    Run run;
    // Saving elsewhere does not change the library, so no copy appears. The empty file made here
    // is opened further down.
    ASSERT_TRUE(save_library(run.session, "empty.kvz"));
    EXPECT_FALSE(fs::exists("default.kvz.recovery")) << "no change yet";
    // Opens the copy as an ordinary library in a separate session, which shows that it is complete
    // and readable. The rows are returned by value, because the session ends with the call.
    const auto recovered = [] {
        auto model = std::make_unique<Model>();
        RecordingDialogs dialogs;
        Session reader(*model, dialogs);
        start_session(reader);
        EXPECT_TRUE(open_library(reader, "default.kvz.recovery"));
        return reader.library.list.rows;
    };
    run.add("Первый");
    run.add("Второй");
    EXPECT_EQ(recovered(), (Rows{"Первый", "Второй"}));
    ListBox5Click(run.session, 0);
    run.session.library.name_field = "Новое";
    ASSERT_TRUE(BitBtn1Click(run.session));
    EXPECT_EQ(recovered(), (Rows{"Новое", "Второй"}));
    ListBox5Click(run.session, 1);
    ASSERT_TRUE(BitBtn3Click(run.session));
    EXPECT_EQ(recovered(), Rows{"Новое"});
    // Clears the earlier steps so that the single undo below takes back the opening of the empty
    // file.
    reset_history(run.session);
    ASSERT_TRUE(run_step(run.session, "загрузка", [&] { open_library(run.session, "empty.kvz"); }));
    EXPECT_EQ(recovered(), Rows{});
    // Undo and redo change the library as much as a button does, so the copy must follow them too.
    // Otherwise a crash after an undo would bring back the wrong projects.
    ASSERT_TRUE(undo(run.session));
    EXPECT_EQ(recovered(), Rows{"Новое"});
    ASSERT_TRUE(redo(run.session));
    EXPECT_EQ(recovered(), Rows{});
}

} // namespace
} // namespace kvz
