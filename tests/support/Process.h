#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Polls until the condition holds. False when it still doesn't after a time that only a hang takes.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

/// A child process. It is terminated with this object, and at the latest with the test's own process.
class CProcess
{
public:
    /// The program is looked up in PATH.
    explicit CProcess(const std::vector<std::string>& command);
    ~CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    bool IsRunning();

    /// The exit status, or 128 plus the signal that ended the process.
    int Wait();

    /// All it has written so far, to standard output and standard error.
    std::string GetOutput() const;

private:
    void Reap(int options);

    int m_output;
    pid_t m_pid;
    std::optional<int> m_status;
};

/// Whether some process has the pipe open to read from it, as code that should never open one would: opening the other
/// end without waiting succeeds only then. That end is closed again at once, which releases the reader.
bool IsPipeOpenForReading(const std::string& path);

/// Runs the command to its end and returns its output.
std::string RunCommand(const std::vector<std::string>& command);
