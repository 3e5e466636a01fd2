/*
 * Runs a command as a forked child whose standard output and standard error share one in-memory
 * file, readable while the child still writes. IsRunning, Wait and the destructor collect the
 * child through Reap, which keeps the first status it gets, so repeated calls agree. WaitUntil and
 * the pipe probe work without a child.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

using namespace std::chrono_literals;

namespace
{
constexpr int kSignalStatusBase = 128;

pid_t Start(std::vector<std::string> command, int output)
{
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& argument : command)
    {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(arguments[0], arguments.data());
        // Reached only when execvp fails; _exit skips the exit handlers and buffered output that
        // fork copied from the test.
        _exit(127);
    }
    return pid;
}
} // namespace

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// m_output is declared before m_pid, so the file exists when Start forks.
CProcess::CProcess(const std::vector<std::string>& command)
    : m_output(memfd_create("output", MFD_CLOEXEC)), m_pid(Start(command, m_output))
{
}

CProcess::~CProcess()
{
    if (IsRunning())
    {
        kill(m_pid, SIGKILL);
        Wait();
    }
    close(m_output);
}

bool CProcess::IsRunning()
{
    Reap(WNOHANG);
    return !m_status;
}

int CProcess::Wait()
{
    Reap(0);
    return m_status.value_or(-1);
}

void CProcess::Reap(int options)
{
    // A collected pid may be reused, so waitpid isn't called again once there is a status.
    if (int status = 0; !m_status && waitpid(m_pid, &status, options) == m_pid)
    {
        // A child ended by SIGKILL, signal 9, gives 137.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
    }
}

std::string CProcess::GetOutput() const
{
    std::string output;
    char buffer[4096];
    // The child shares this descriptor's file offset, so pread names its own position; read or
    // lseek would move where the child writes next.
    for (ssize_t count = 0; (count = pread(m_output, buffer, sizeof(buffer), static_cast<off_t>(output.size()))) > 0;)
    {
        output.append(buffer, static_cast<std::size_t>(count));
    }
    return output;
}

std::string RunCommand(const std::vector<std::string>& command)
{
    CProcess process(command);
    process.Wait();
    return process.GetOutput();
}

bool IsPipeOpenForReading(const std::string& path)
{
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0)
    {
        return false;
    }
    close(writer);
    return true;
}
