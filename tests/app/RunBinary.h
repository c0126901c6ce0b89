#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

/// What a run of the real binary left behind.
struct BinaryResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The words that start the game binary: the binary itself, or in a cross build its emulator (its
/// words separated by '|') followed by the binary.
inline std::vector<std::string> BinaryCommand() {
    std::vector<std::string> command;
#ifdef NIGHTPAW_EMULATOR
    std::string word;
    for (std::istringstream in(NIGHTPAW_EMULATOR); std::getline(in, word, '|');) command.push_back(word);
#endif
    command.push_back(NIGHTPAW_BINARY);
    return command;
}

/// BinaryCommand() for a shell script, each word in single quotes.
inline std::string BinaryShellCommand() {
    std::string line;
    for (const std::string& word : BinaryCommand()) {
        if (!line.empty()) line += ' ';
        line += '\'';
        for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

/// Runs the game binary with `args` as a child process; stdout and stderr go through files in
/// `workDir`.
inline BinaryResult RunBinary(std::vector<std::string> args, const std::string& workDir) {
    const std::vector<std::string> command = BinaryCommand();
    args.insert(args.begin(), command.begin(), command.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = workDir + "/stdout", err = workDir + "/stderr";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    BinaryResult r;
    int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadWholeFile(out);
    r.err = ReadWholeFile(err);
    return r;
}
