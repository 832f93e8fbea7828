#pragma once
// Runs one of the built command-line tools and collects what it printed.

#include "FileBytes.h"
#include "TempDir.h"

#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

struct ToolRun {
    int exitCode = -1;
    std::string out; // standard output, bytes as written
    std::string err; // standard error
};

// Quotes one argument for the platform's command shell.
inline std::string ShellQuoted(const std::string& arg)
{
#ifdef _WIN32
    return "\"" + arg + "\"";
#else
    std::string quoted = "'";
    for (const char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
#endif
}

// Runs tool with args in the current folder, standard input empty.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args)
{
    const qm::fixtures::TempDir capture;
    const std::string outPath = capture.Path("out");
    const std::string errPath = capture.Path("err");
#ifdef _WIN32
    const char* const kNoInput = "NUL";
#else
    const char* const kNoInput = "/dev/null";
#endif
    std::string command = ShellQuoted(tool);
    for (const std::string& arg : args)
        command += " " + ShellQuoted(arg);
    command += " <" + std::string(kNoInput) + " >" + ShellQuoted(outPath) + " 2>" + ShellQuoted(errPath);
#ifdef _WIN32
    command = "\"" + command + "\"";
#endif

    ToolRun run;
    const int status = std::system(command.c_str());
#ifdef _WIN32
    run.exitCode = status;
#else
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
    run.out = qm::fixtures::ReadBytes(outPath);
    run.err = qm::fixtures::ReadBytes(errPath);
    return run;
}
