#pragma once
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace cse {

// Runs the built program as a user would, with no display at all (no DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM) and the settings folder `configDir`.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `command` with `arguments` in the environment the program gets from runProgram,
// changed by `variables` (an empty value removes the variable), in the folder `workDir`
// (empty: this one); `inChild`, when given, runs in the new process before the command.
inline ProgramRun runCommand(const QString& command, const QStringList& arguments,
                             const QString& configDir,
                             const std::map<QString, QString>& variables = {},
                             const QString& workDir = {},
                             const std::function<void()>& inChild = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("XDG_CONFIG_HOME", configDir);
    for (const auto& [name, value] : variables)
        value.isEmpty() ? env.remove(name) : env.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(env);
    if (!workDir.isEmpty()) program.setWorkingDirectory(workDir);
    if (inChild) program.setChildProcessModifier(inChild);
    program.start(command, arguments);
    ProgramRun run;
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit) {
        run.err = "did not finish normally: " + program.errorString();
        return run;
    }
    run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

inline ProgramRun runProgram(const QStringList& arguments, const QString& configDir) {
    return runCommand(CSE_PROGRAM, arguments, configDir);
}

// The same with arguments as bytes, for names that are not UTF-8 (QProcess passes text),
// in the folder `workDir` (empty: this one), with `variables` set in the environment on top
// of the bare one (an empty value removes the variable), killed when it runs past `patience`.
struct ByteRun {
    int exitCode = -1; // -1 when it did not end normally, with `err` saying how
    std::string out;
    std::string err;
};

inline ByteRun runProgramBytes(const std::vector<std::string>& arguments, const QString& configDir,
                               const std::string& workDir = {},
                               const std::map<std::string, std::string>& variables = {},
                               std::chrono::seconds patience = std::chrono::seconds(120)) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto equals = entry.find('=');
        if (equals != std::string::npos) env[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.erase(name);
    env["XDG_CONFIG_HOME"] = QFile::encodeName(configDir).toStdString();
    for (const auto& [name, value] : variables) {
        if (value.empty())
            env.erase(name);
        else
            env[name] = value;
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : env)
        envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> all{CSE_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    QTemporaryDir capture;
    const std::string outFile = QFile::encodeName(capture.filePath("out")).toStdString();
    const std::string errFile = QFile::encodeName(capture.filePath("err")).toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, CSE_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ByteRun run;
    if (spawned != 0) {
        run.err = "could not start";
        return run;
    }
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + patience;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.err = "did not finish";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.out = read(outFile);
    run.err = read(errFile);
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else
        run.err =
            "did not finish normally (signal " + std::to_string(WTERMSIG(status)) + ")\n" + run.err;
    return run;
}

inline void writeText(const QString& path, const std::string& text) {
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << text;
}

} // namespace cse
