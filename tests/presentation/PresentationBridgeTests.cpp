#include "PresentationFakes.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLImpressBridge.h"
#include "presentation/SLPresentationDesktop.h"
#include "presentation/SLPresentationRoles.h"
#include "presentation/SLScriptRunner.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

using Helper = SLAppleScriptHelper;

void run(const std::string& command) {
    Helper::runProcess(command, nullptr);
}

// Applications folders of our own, so what this machine has installed does not count.
class DesktopEntryFolders {
  public:
    DesktopEntryFolders() {
        previousHome_ = qgetenv("XDG_DATA_HOME");
        previousDirs_ = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
        qputenv("XDG_DATA_DIRS", system_.path().toUtf8());
        QDir(system_.path()).mkpath("applications");
    }
    ~DesktopEntryFolders() {
        qputenv("XDG_DATA_HOME", previousHome_);
        qputenv("XDG_DATA_DIRS", previousDirs_);
    }
    void install(const QString& entry) {
        QFile file(system_.path() + "/applications/" + entry);
        file.open(QIODevice::WriteOnly);
        file.write("[Desktop Entry]\nType=Application\n");
    }
    QString home() const { return home_.path(); }

  private:
    QTemporaryDir home_, system_;
    QByteArray previousHome_, previousDirs_;
};

// The app's desktop from the built-in role table, with LibreOffice, the windows and /proc faked.
class ImpressDesktopTest : public ::testing::Test {
  protected:
    ImpressDesktopTest() {
        folders.install("libreoffice-impress.desktop");
        proc.add(4242, "soffice.bin");
        windows->withWindows = {4242};
    }

    FakeProcFolder proc;
    DesktopEntryFolders folders;
    std::shared_ptr<FakeImpressControl> impress = std::make_shared<FakeImpressControl>();
    std::shared_ptr<FakeDesktopWindows> windows = std::make_shared<FakeDesktopWindows>();
    std::shared_ptr<SLScriptDesktop> desktop = SLPresentationDesktop::assemble(
        SLPresentationRoles::builtIn(), windows, impress, SLProcessList(proc.root()), "test_pipe");
    SLScriptRunner runner{desktop, {[](double) {}, nullptr}};
    SLScopedScriptRunner installed{runner};
};

} // namespace

TEST(PresentationRoles, BuiltInTablePutsImpressBehindPowerPointAndNothingBehindKeynote) {
    const std::vector<SLPresentationRole> roles = SLPresentationRoles::builtIn();
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0].bundleIdentifier, "com.microsoft.Powerpoint");
    EXPECT_EQ(roles[0].applicationName, "Microsoft PowerPoint");
    EXPECT_EQ(roles[0].presenter, SLPresentationRole::Presenter::Impress);
    EXPECT_EQ(roles[0].process, "soffice.bin");
    EXPECT_EQ(roles[1].applicationName, "Keynote");
    EXPECT_EQ(roles[1].presenter, SLPresentationRole::Presenter::None);
}

TEST(PresentationRoles, UserRowsReplaceTheirRoleAndBadTablesAreRefused) {
    const std::vector<SLPresentationRole> defaults = SLPresentationRoles::builtIn();
    std::string error;
    const auto user = SLPresentationRoles::parse(
        R"({"roles": [{"role": "PowerPoint", "presenter": "keys", "process": "pdfpc", "desktopEntry": "pdfpc.desktop",
                       "windowClass": "pdfpc", "keys": {"start": "F5", "black": "b", "pen": "ctrl+p"}}]})",
        defaults, error);
    ASSERT_TRUE(user) << error;
    const std::vector<SLPresentationRole> roles = SLPresentationRoles::merged(defaults, *user);
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0].presenter, SLPresentationRole::Presenter::Keys);
    EXPECT_EQ(roles[0].applicationName, "Microsoft PowerPoint"); // inherited from the built-in row
    EXPECT_EQ(roles[0].keys.start, "F5");
    EXPECT_EQ(roles[1].applicationName, "Keynote");

    struct Case {
        const char* json;
        const char* error;
    };
    const Case bad[] = {
        {"{", "not JSON"},
        {R"({"rows": []})", "no \"roles\" list"},
        {R"({"roles": [{"presenter": "keys"}]})", "no \"role\""},
        {R"({"roles": [{"role": "PowerPoint", "presenter": "magic"}]})", "\"presenter\" must be"},
        {R"({"roles": [{"role": "PowerPoint", "presenter": "keys"}]})", "needs \"process\""},
        {R"({"roles": [{"role": "Writer", "presenter": "none"}]})", "needs \"bundleIdentifier\""},
    };
    for (const Case& c : bad) {
        error.clear();
        EXPECT_FALSE(SLPresentationRoles::parse(c.json, defaults, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(PresentationRoles, AnUnreadableUserTableLeavesTheBuiltInOne) {
    DesktopEntryFolders folders;
    QDir(folders.home()).mkpath("Stagelume for Varia Zodivozuz");
    QFile file(folders.home() + "/Stagelume for Varia Zodivozuz/PresentationRoles.json");
    file.open(QIODevice::WriteOnly);
    file.write("{ not json");
    file.close();
    const std::vector<SLPresentationRole> roles = SLPresentationRoles::load();
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0].presenter, SLPresentationRole::Presenter::Impress);
    EXPECT_TRUE(file.exists()); // refused, not removed
}

// A FIFO in place of the table blocked the start-up until something wrote into it: it is refused
// unopened. Should it be opened, the writer here lets the load go on so the test ends.
TEST(PresentationRoles, ATableThatIsNoRegularFileIsRefusedUnopened) {
    DesktopEntryFolders folders;
    QDir(folders.home()).mkpath("Stagelume for Varia Zodivozuz");
    const QByteArray fifo =
        QFile::encodeName(folders.home() + "/Stagelume for Varia Zodivozuz/PresentationRoles.json");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    std::thread writer([&] {
        const int fd = ::open(fifo.constData(), O_WRONLY);
        if (fd >= 0 && ::write(fd, "{ not json", 10) >= 0)
            ::close(fd);
    });
    testing::internal::CaptureStdout();
    const std::vector<SLPresentationRole> roles = SLPresentationRoles::load();
    const std::string log = testing::internal::GetCapturedStdout();
    // Frees the writer when the load did not open the FIFO.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(reader);
    EXPECT_EQ(roles.size(), 2u);
    EXPECT_EQ(log,
              "[Alert] Ignoring the role table " + std::string(fifo.constData()) + ": not a regular file\n");
}

TEST_F(ImpressDesktopTest, FinderFindsImpressThroughItsDesktopEntry) {
    EXPECT_TRUE(Helper::isPPTOpen());
    EXPECT_EQ(Helper::getPPTVersion(), std::optional<std::string>("7.4.7.2"));
    EXPECT_FALSE(Helper::isKeynoteOpen());
    impress->documentOpen = false;
    EXPECT_FALSE(Helper::isPPTOpen());
}

TEST_F(ImpressDesktopTest, WithoutSofficeEveryQueryAnswersNoAndNothingIsStarted) {
    proc.remove(4242);
    EXPECT_FALSE(Helper::isPPTOpen());
    EXPECT_FALSE(Helper::isPPTPlay());
    EXPECT_EQ(Helper::getPPTVersion(), std::nullopt);
    run(Helper::pptPlay());
    run(Helper::pptBlack());
    run(Helper::pptStop());
    EXPECT_TRUE(impress->log.empty());
}

TEST_F(ImpressDesktopTest, TheTextsDriveTheShowThroughUno) {
    EXPECT_FALSE(Helper::isPPTPlay());
    run(Helper::pptPlay());
    EXPECT_TRUE(Helper::isPPTPlay());
    run(Helper::pptBlack());
    EXPECT_TRUE(Helper::isPPTPlay()); // black screen still plays
    run(Helper::pptBlack());          // "b" again: back from black
    run(Helper::pptPointerModePaint());
    EXPECT_TRUE(impress->usePen);
    run(Helper::pptPointerModeAuto());
    EXPECT_FALSE(impress->usePen);
    run(Helper::pptStop());
    EXPECT_FALSE(Helper::isPPTPlay());
    EXPECT_EQ(impress->log,
              (std::vector<std::string>{"activate", "startShow", "activate", "blankScreen 0", "activate",
                                        "resume", "setUsePen true", "setUsePen false", "endShow"}));
    EXPECT_TRUE(windows->log.empty()); // no real keys: each key meant something to Impress
}

TEST_F(ImpressDesktopTest, SlideStateTellsBlackFromPausedByTheColourWeCommanded) {
    struct Case {
        ImpressControl::ShowState show;
        bool blackedByUs;
        const char* state;
    };
    const Case cases[] = {
        {{true, false}, false, "slide show state running"},
        {{true, true}, false, "slide show state paused"},
        {{true, true}, true, "slide show state black screen"},
    };
    const std::string query =
        "tell application \"Microsoft PowerPoint\" to return slide state of slide show view "
        "of slide show window of active presentation";
    for (const Case& c : cases) {
        impress->show = {true, false};
        if (c.blackedByUs)
            run(Helper::pptBlack());
        impress->show = c.show;
        EXPECT_EQ(runner.run(query).value.display(), c.state);
        run(Helper::pptStop());
    }
    impress->show = {};
    EXPECT_TRUE(runner.run(query).failed());
}

// LibreOffice that runs but refuses (no Impress document open, not answering) fails the command:
// the script sees the error, its `try` catches it, and a black-out that failed is not taken for one.
TEST_F(ImpressDesktopTest, RefusedCommandsFailWithLibreOfficesReason) {
    const std::string reason = "no Impress document is open";
    const struct {
        const char* name;
        std::string script;
        bool showRuns;
    } cases[] = {
        {"start", Helper::pptPlay(), false},
        {"stop", Helper::pptStop(), true},
        {"black", Helper::pptBlack(), true},
        {"pen", Helper::pptPointerModePaint(), true},
    };
    for (const auto& c : cases) {
        impress->show = {c.showRuns, false};
        impress->refusal = reason;
        const SLScriptAnswer answer = runner.run(c.script);
        ASSERT_TRUE(answer.failed()) << c.name;
        EXPECT_NE(answer.error->message.value_or("").find(reason), std::string::npos)
            << c.name << ": " << answer.error->message.value_or("");
        EXPECT_TRUE(impress->log.empty()) << c.name;
    }
    EXPECT_EQ(runner
                  .run("try\n  tell application \"Microsoft PowerPoint\" to activate\non error message\n"
                       "  return \"caught: \" & message\nend try\nreturn \"no error\"")
                  .value.display(),
              "caught: LibreOffice Impress could not come to the front: " + reason + ".");
    // Only the black-out refused: the show paused by hand afterwards is paused, not black.
    impress->refusedCalls = "blankScreen";
    impress->show = {true, false};
    EXPECT_TRUE(runner.run(Helper::pptBlack()).failed());
    impress->refusal.clear();
    impress->show = {true, true};
    EXPECT_EQ(runner
                  .run("tell application \"Microsoft PowerPoint\" to return slide state of slide show view "
                       "of slide show window of active presentation")
                  .value.display(),
              "slide show state paused");
}

TEST_F(ImpressDesktopTest, PausedShowIsEndedAfterActivatingAndHalfASecond) {
    std::vector<double> delays;
    SLScriptRunner timed{desktop, {[&](double seconds) { delays.push_back(seconds); }, nullptr}};
    SLScopedScriptRunner use(timed);
    impress->show = {true, true};
    run(Helper::pptStop());
    EXPECT_EQ(impress->log, (std::vector<std::string>{"activate", "endShow"}));
    EXPECT_EQ(delays, std::vector<double>{0.5});
}

TEST_F(ImpressDesktopTest, FrontmostImpressIsReportedAsPowerPoint) {
    windows->front = 4242;
    EXPECT_TRUE(Helper::isPPTFrontmost());
    EXPECT_EQ(runner
                  .run("tell application \"System Events\" to return name of first process where it is "
                       "frontmost")
                  .value.display(),
              "Microsoft PowerPoint");
}

// Where the X server cannot see LibreOffice's windows (native Wayland) LibreOffice itself says
// whether it has the focus; when it cannot be asked, the desktop's windows answer as before.
TEST_F(ImpressDesktopTest, ImpressSaysItselfWhetherItIsFrontmost) {
    const struct {
        const char* what;
        bool connected;
        bool focused;
        std::optional<int> windowsFront;
        bool frontmost;
    } cases[] = {
        {"focused, no window seen", true, true, std::nullopt, true},
        {"not focused, no window seen", true, false, std::nullopt, false},
        {"not focused, another window in front", true, false, 77, false},
        {"not answering, its window in front", false, false, 4242, true},
        {"not answering, no window seen", false, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        impress->connected = c.connected;
        impress->focused = c.focused;
        windows->front = c.windowsFront;
        EXPECT_EQ(Helper::isPPTFrontmost(), c.frontmost) << c.what;
    }
}

TEST_F(ImpressDesktopTest, KeysForOtherProcessesAreRealKeysAfterActivation) {
    proc.add(77, "gedit");
    windows->withWindows.push_back(77);
    ASSERT_FALSE(
        runner
            .run("tell application \"System Events\" to tell process \"gedit\" to keystroke \"s\" using "
                 "{command down, shift down}")
            .failed());
    EXPECT_EQ(windows->log, (std::vector<std::string>{"activate 77", "key ctrl+shift+s"}));
    const SLScriptAnswer none =
        runner.run("tell application \"System Events\" to tell process \"nothere\" to keystroke \"x\"");
    ASSERT_TRUE(none.failed());
    EXPECT_EQ(*none.error->message, "Can't get process \"nothere\" of application \"System Events\".");
}

TEST_F(ImpressDesktopTest, ASofficeWithoutOurPipeIsAskedToListenOncePerProcess) {
    impress->connected = false;
    int asked = 0;
    std::string askedPipe, askedProfile;
    auto bridge = std::make_shared<SLImpressBridge>(
        SLPresentationRoles::builtIn()[0], impress, windows, SLProcessList(proc.root()), "test_pipe",
        [&](const std::string&, const std::string& pipe, const std::string& profile) {
            ++asked;
            askedPipe = pipe;
            askedProfile = profile;
            return true;
        });
    SLScriptDesktop alone;
    alone.add({"Microsoft PowerPoint"}, {}, bridge);
    SLScriptRunner aloneRunner{std::shared_ptr<SLScriptDesktop>(&alone, [](SLScriptDesktop*) {}), {}};
    const std::string version = "tell application \"Microsoft PowerPoint\" to return version";
    proc.remove(4242);
    proc.add(
        4243, "soffice.bin", "/usr/lib/libreoffice/program/soffice.bin",
        QByteArray(
            "/usr/lib/libreoffice/program/soffice.bin\0-env:UserInstallation=file:///tmp/profile\0deck.odp\0",
            92));
    // Still starting up: asking now would start a second LibreOffice.
    EXPECT_TRUE(aloneRunner.run(version).failed());
    EXPECT_EQ(asked, 0);
    proc.addSocket(4243, "/tmp/OSL_PIPE_" + QString::number(getuid()) + "_SingleOfficeIPC_0123abcd", 47116);
    EXPECT_TRUE(aloneRunner.run(version).failed());
    EXPECT_TRUE(aloneRunner.run(version).failed());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedPipe, "test_pipe");
    EXPECT_EQ(askedProfile, "-env:UserInstallation=file:///tmp/profile");
    impress->connected = true;
    EXPECT_EQ(aloneRunner.run(version).value.display(), "7.4.7.2");
    proc.remove(4243);
    impress->connected = false;
    EXPECT_TRUE(aloneRunner.run(version).failed()); // no soffice.bin: nothing is asked, nothing started
    EXPECT_EQ(asked, 1);
}

namespace {

// A process listening on a LibreOffice pipe name, as another user's or a stray LibreOffice could:
// forked, so that the kernel records its own pid (and, as root, another uid) behind the socket.
class PipeHolder {
  public:
    PipeHolder(const std::string& pipeName, uid_t uid)
        : path_("/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + pipeName) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            if (uid != getuid() && ::setuid(uid) != 0)
                ::_exit(3);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, path_.c_str());
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(fd, 8) != 0)
                ::_exit(4);
            (void)!::write(ready[1], "r", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the holder never listened";
        ::close(ready[0]);
    }
    ~PipeHolder() {
        ::kill(pid_, SIGKILL);
        endedBy();
        ::unlink(path_.c_str());
    }
    pid_t pid() const { return pid_; }
    // The signal that ended the holder, 0 while it runs.
    int endedBy() {
        int status = 0;
        if (!ended_ && ::waitpid(pid_, &status, 0) == pid_)
            ended_ = WIFSIGNALED(status) ? WTERMSIG(status) : -1;
        return ended_;
    }

  private:
    std::string path_;
    pid_t pid_ = 0;
    int ended_ = 0;
};

} // namespace

// Another user can make our pipe's name first, and a listener we started can become a LibreOffice
// of its own: only a soffice.bin of this user that runs is talked to, and a listener of ours that
// holds the pipe alone is ended.
TEST_F(ImpressDesktopTest, OnlyARunningLibreOfficeOfThisUserBehindThePipeIsUsed) {
    const std::string pipe = "stagelume_test_" + std::to_string(getpid());
    const auto bridge = std::make_shared<SLImpressBridge>(SLPresentationRoles::builtIn()[0], impress, windows,
                                                          SLProcessList(proc.root()), pipe);
    SLScriptDesktop alone;
    alone.add({"Microsoft PowerPoint"}, {}, bridge);
    SLScriptRunner aloneRunner{std::shared_ptr<SLScriptDesktop>(&alone, [](SLScriptDesktop*) {}), {}};
    const std::string activate = "tell application \"Microsoft PowerPoint\" to activate";
    const std::string ourListener =
        std::string("soffice.bin") + '\0' + "--accept=pipe,name=" + pipe + ";urp;";
    const struct {
        const char* name;
        uid_t uid;
        const char* process; // the holder's name in /proc, nullptr for none
        std::string cmdline;
        const char* refusal; // nullptr when the command goes through
        int endedBy;
        bool holderHasWindow = false;
    } cases[] = {
        {"the running soffice.bin", getuid(), "soffice.bin", "soffice.bin", nullptr, 0},
        {"another program", getuid(), "squatter", "squatter", "not by soffice.bin", 0},
        {"our listener alone", getuid(), "soffice.bin", ourListener, "ran as one of its own", SIGTERM},
        // A LibreOffice started on the same profile handed its documents to it.
        {"our listener with the documents", getuid(), "soffice.bin", ourListener, nullptr, 0, true},
        {"another user", 65534, "soffice.bin", "soffice.bin", "held by another user (uid 65534)", 0},
    };
    for (const auto& c : cases) {
        if (c.uid != getuid() && getuid() != 0) {
            std::cout << "skipped (needs root to listen as another user): " << c.name << "\n";
            continue;
        }
        PipeHolder holder(pipe, c.uid);
        windows->withWindows = {4242};
        if (c.holderHasWindow)
            windows->withWindows.push_back(holder.pid());
        if (c.process != nullptr)
            proc.add(holder.pid(), c.process, {}, QByteArray(c.cmdline.data(), qsizetype(c.cmdline.size())));
        impress->log.clear();
        const SLScriptAnswer answer = aloneRunner.run(activate);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(answer.failed()) << c.name << ": " << answer.error->message.value_or("");
            EXPECT_EQ(impress->log, std::vector<std::string>{"activate"}) << c.name;
        } else {
            ASSERT_TRUE(answer.failed()) << c.name;
            EXPECT_NE(answer.error->message->find(c.refusal), std::string::npos)
                << c.name << ": " << *answer.error->message;
            EXPECT_TRUE(impress->log.empty()) << c.name;
        }
        if (c.endedBy != 0) {
            EXPECT_EQ(holder.endedBy(), c.endedBy) << c.name;
        }
        if (c.process != nullptr)
            proc.remove(holder.pid());
    }
}

// Reproduced by hand: the user's soffice stopped, the hot button pressed, the stopped soffice
// ended. The soffice asked to listen became a LibreOffice of its own holding the pipe, and took the
// command. It is ended instead, and the command fails.
TEST_F(ImpressDesktopTest, AnAskedListenerThatHoldsThePipeAloneIsEndedAndTheCommandFails) {
    const std::string pipe = "stagelume_test_alone_" + std::to_string(getpid());
    proc.remove(4242);
    proc.add(4243, "soffice.bin", "/usr/lib/libreoffice/program/soffice.bin");
    windows->withWindows = {4243}; // the user's LibreOffice, frozen as it is asked
    proc.addSocket(4243, "/tmp/OSL_PIPE_" + QString::number(getuid()) + "_SingleOfficeIPC_0123abcd", 47116);
    impress->connected = false;
    std::unique_ptr<PipeHolder> alone;
    const auto bridge = std::make_shared<SLImpressBridge>(
        SLPresentationRoles::builtIn()[0], impress, windows, SLProcessList(proc.root()), pipe,
        [&](const std::string&, const std::string& pipeName, const std::string&) {
            alone = std::make_unique<PipeHolder>(pipeName, getuid());
            const std::string cmdline =
                std::string("soffice.bin") + '\0' + "--accept=pipe,name=" + pipeName + ";urp;";
            proc.add(alone->pid(), "soffice.bin", {}, QByteArray(cmdline.data(), qsizetype(cmdline.size())));
            impress->connected = true;
            return true;
        });
    SLScriptDesktop lone;
    lone.add({"Microsoft PowerPoint"}, {}, bridge);
    SLScriptRunner loneRunner{std::shared_ptr<SLScriptDesktop>(&lone, [](SLScriptDesktop*) {}), {}};
    const SLScriptAnswer answer = loneRunner.run("tell application \"Microsoft PowerPoint\" to activate");
    ASSERT_TRUE(alone) << "the listener was never asked";
    ASSERT_TRUE(answer.failed());
    EXPECT_NE(answer.error->message->find("ran as one of its own"), std::string::npos)
        << *answer.error->message;
    EXPECT_TRUE(impress->log.empty());
    EXPECT_EQ(alone->endedBy(), SIGTERM);
}

// At quit, a soffice we asked to listen that became a LibreOffice of its own is ended, through
// LibreOffice's terminate and never by a signal, and only while it has nothing open: any other
// LibreOffice, or ours with a window or a document, is left as it is.
TEST_F(ImpressDesktopTest, AtQuitOnlyAnIdleListenerOfOursIsAskedToEnd) {
    const std::string pipe = "stagelume_test_quit_" + std::to_string(getpid());
    const auto bridge = std::make_shared<SLImpressBridge>(SLPresentationRoles::builtIn()[0], impress, windows,
                                                          SLProcessList(proc.root()), pipe);
    const std::string ourListener =
        std::string("soffice.bin") + '\0' + "--accept=pipe,name=" + pipe + ";urp;";
    const struct {
        const char* name;
        bool holder;         // someone listens on the pipe
        std::string cmdline; // the holder's, in /proc
        bool holderHasWindow;
        bool documentOpen;
        bool ended;
    } cases[] = {
        {"nobody on the pipe", false, ourListener, false, false, false},
        {"our listener with nothing open", true, ourListener, false, false, true},
        {"our listener with a document", true, ourListener, false, true, false},
        {"our listener with a window", true, ourListener, true, false, false},
        {"the user's own LibreOffice", true, "soffice.bin", false, false, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<PipeHolder> holder;
        if (c.holder) {
            holder = std::make_unique<PipeHolder>(pipe, getuid());
            proc.add(holder->pid(), "soffice.bin", {},
                     QByteArray(c.cmdline.data(), qsizetype(c.cmdline.size())));
            windows->withWindows = {4242};
            if (c.holderHasWindow)
                windows->withWindows.push_back(holder->pid());
        }
        impress->connected = true;
        impress->documentOpen = c.documentOpen;
        impress->log.clear();
        testing::internal::CaptureStdout();
        SLScriptDesktop quitting;
        quitting.add({"Microsoft PowerPoint"}, {}, bridge);
        quitting.applicationWillTerminate();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(impress->log,
                  c.ended ? std::vector<std::string>{"terminateWhenIdle"} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(log.find("Ended the LibreOffice") != std::string::npos, c.ended) << c.name << ": " << log;
        if (holder) {
            EXPECT_EQ(::waitpid(holder->pid(), nullptr, WNOHANG), 0) << c.name << ": no signal";
            proc.remove(holder->pid());
        }
    }
}

// The asked soffice gets none of our standard streams: had the instance quit meanwhile, it would
// be a LibreOffice of its own writing into them, and keep them open after we are gone.
TEST(SofficeListener, StartsWithTheArgumentsAndNoneOfOurStreams) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString told = program.filePath("told");
    QFile soffice(program.filePath("soffice"));
    ASSERT_TRUE(soffice.open(QIODevice::WriteOnly));
    soffice.write(
        ("#!/bin/sh\n"
         "in=$(readlink /proc/$$/fd/0) out=$(readlink /proc/$$/fd/1) err=$(readlink /proc/$$/fd/2)\n"
         "printf '%s\\n' \"$*\" \"$in\" \"$out\" \"$err\" > " +
         told + ".part && mv " + told + ".part " + told + "\n")
            .toUtf8());
    soffice.close();
    soffice.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(SLImpressBridge::startSofficeListener(program.path().toStdString(), "test_pipe",
                                                      "-env:UserInstallation=file:///tmp/profile"));
    for (int i = 0; i < 100 && !QFile::exists(told); ++i)
        QThread::msleep(20);
    QFile result(told);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << "the listener never ran";
    EXPECT_EQ(QString::fromUtf8(result.readAll()).toStdString(),
              "-env:UserInstallation=file:///tmp/profile --accept=pipe,name=test_pipe;urp;\n"
              "/dev/null\n/dev/null\n/dev/null\n");
}

// Without the plugin (its package left out) the user learns which package brings it: in every
// failed answer, and once in the log, the first time Impress is running and asked for.
TEST(ImpressWithoutPlugin, TheFirstAskSaysOnceWhichPackageBringsIt) {
    FakeProcFolder proc;
    DesktopEntryFolders folders;
    folders.install("libreoffice-impress.desktop");
    const auto windows = std::make_shared<FakeDesktopWindows>();
    const std::shared_ptr<SLScriptDesktop> desktop = SLPresentationDesktop::assemble(
        SLPresentationRoles::builtIn(), windows, nullptr, SLProcessList(proc.root()), "test_pipe");
    SLScriptRunner runner{desktop, {[](double) {}, nullptr}};
    SLScopedScriptRunner installed{runner};

    testing::internal::CaptureStdout();
    EXPECT_FALSE(Helper::isPPTOpen()) << "Impress is not running: nothing to say";
    proc.add(4242, "soffice.bin");
    std::optional<std::string> error;
    for (int i = 0; i < 3; ++i) {
        error.reset();
        Helper::runProcess(Helper::pptPlay(), &error);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("install the package stagelume-impress"), std::string::npos) << *error;
    EXPECT_EQ(log.find("[Alert] "), log.rfind("[Alert] ")) << log;
    EXPECT_NE(log.find("install the package stagelume-impress"), std::string::npos) << log;
}
