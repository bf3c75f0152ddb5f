#pragma once

#include "platform/core/DesktopWindows.h"
#include "platform/uno/ImpressControl.h"
#include "presentation/ScriptBridge.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>
#include <vector>

// An application that records every question and command and answers from a table keyed by the
// reference's description ("slide state of … of application \"Microsoft PowerPoint\"").
class RecordingBridge : public ScriptBridge {
  public:
    bool isInstalled = true;
    bool isRunning = true;
    std::map<std::string, SLScriptAnswer> answers;
    std::vector<std::string> calls;

    bool installed() override {
        calls.push_back("installed");
        return isInstalled;
    }
    bool running() override {
        calls.push_back("running");
        return isRunning;
    }
    SLScriptAnswer get(const SLScriptReference& reference) override { return answer("get", reference); }
    SLScriptAnswer exists(const SLScriptReference& reference) override { return answer("exists", reference); }
    SLScriptAnswer perform(const SLScriptCommand& command) override {
        std::string call = "perform " + command.name;
        if (command.direct.type() != SLScriptValue::Type::Nothing)
            call += " " + command.direct.display();
        calls.push_back(call);
        return SLScriptAnswer::ok(SLScriptValue());
    }

  private:
    SLScriptAnswer answer(const std::string& verb, const SLScriptReference& reference) {
        const std::string key = reference.describe();
        calls.push_back(verb + " " + key);
        const auto found = answers.find(key);
        return found != answers.end() ? found->second
                                      : SLScriptAnswer::failure("Can't get " + key + ".", -1728);
    }
};

// Windows and keys, recorded: which process is in front, which windows exist, what was typed.
class FakeDesktopWindows : public DesktopWindows {
  public:
    std::optional<int> front;
    std::vector<int> withWindows;
    std::vector<std::string> log; // "activate 42", "key ctrl+p"

    std::optional<int> activeProcess() override { return front; }
    bool hasWindow(int pid, const std::string&) override {
        return std::find(withWindows.begin(), withWindows.end(), pid) != withWindows.end();
    }
    bool activate(int pid, const std::string& windowClass) override {
        log.push_back("activate " + std::to_string(pid));
        if (!hasWindow(pid, windowClass))
            return false;
        front = pid;
        return true;
    }
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override {
        std::string text = "key ";
        for (const std::string& modifier : modifiers)
            text += modifier + "+";
        log.push_back(text + key);
        return true;
    }
};

// LibreOffice as the Impress bridge sees it, with a show whose state the calls change.
class FakeImpressControl : public ImpressControl {
  public:
    bool connected = true;
    bool documentOpen = true;
    ShowState show;
    bool usePen = false;
    bool focused = false;
    // When set, the commands that begin with refusedCalls ("" is every one) are refused with this
    // (no document open, LibreOffice not answering).
    std::string refusal;
    std::string refusedCalls;
    std::vector<std::string> log;

    std::string lastError() const override { return connected ? refusal : "no connection to LibreOffice"; }
    std::optional<bool> hasPresentationWindow() override {
        return connected ? std::optional<bool>(documentOpen) : std::nullopt;
    }
    std::optional<bool> hasFocus() override {
        return connected ? std::optional<bool>(focused) : std::nullopt;
    }
    std::optional<std::string> version() override {
        return connected ? std::optional<std::string>("7.4.7.2") : std::nullopt;
    }
    std::optional<ShowState> showState() override {
        return connected ? std::optional<ShowState>(show) : std::nullopt;
    }
    bool activate() override { return record("activate"); }
    // A refused command changes nothing.
    bool startShow() override {
        return record("startShow", [&] { show = {true, false}; });
    }
    bool endShow() override {
        return record("endShow", [&] { show = {}; });
    }
    bool blankScreen(int colour) override {
        return record("blankScreen " + std::to_string(colour), [&] { show.paused = true; });
    }
    bool resume() override {
        return record("resume", [&] { show.paused = false; });
    }
    bool setUsePen(bool pen) override {
        return record(pen ? "setUsePen true" : "setUsePen false", [&] { usePen = pen; });
    }
    // Agrees only without a document, as LibreOffice's own check does.
    bool terminateWhenIdle() override {
        if (!connected || documentOpen)
            return false;
        log.push_back("terminateWhenIdle");
        connected = false;
        return true;
    }

  private:
    bool record(std::string call, const std::function<void()>& effect = {}) {
        if (!connected || (!refusal.empty() && call.rfind(refusedCalls, 0) == 0))
            return false;
        log.push_back(std::move(call));
        if (effect)
            effect();
        return true;
    }
};

// A /proc of our own: processes of this user with the given names.
class FakeProcFolder {
  public:
    std::string root() const { return dir_.path().toStdString(); }
    void add(int pid, const std::string& name, const QString& executable = {},
             const QByteArray& cmdline = {}) {
        QDir(dir_.path()).mkpath(QString::number(pid));
        QFile arguments(dir_.path() + "/" + QString::number(pid) + "/cmdline");
        arguments.open(QIODevice::WriteOnly);
        arguments.write(cmdline);
        if (!executable.isEmpty())
            QFile::link(executable, dir_.path() + "/" + QString::number(pid) + "/exe");
        QFile comm(dir_.path() + "/" + QString::number(pid) + "/comm");
        comm.open(QIODevice::WriteOnly);
        comm.write(QByteArray::fromStdString(name + "\n"));
    }
    // The process holds a Unix socket at that path.
    void addSocket(int pid, const QString& path, int inode) {
        QDir(dir_.path()).mkpath("net");
        QDir(dir_.path()).mkpath(QString::number(pid) + "/fd");
        QFile table(dir_.path() + "/net/unix");
        table.open(QIODevice::Append);
        table.write(
            QStringLiteral("0000: 00000002 00000000 00010000 0001 01 %1 %2\n").arg(inode).arg(path).toUtf8());
        QFile::link(QStringLiteral("socket:[%1]").arg(inode),
                    dir_.path() + "/" + QString::number(pid) + "/fd/" + QString::number(inode % 1000));
    }
    void remove(int pid) { QDir(dir_.path() + "/" + QString::number(pid)).removeRecursively(); }

  private:
    QTemporaryDir dir_;
};
