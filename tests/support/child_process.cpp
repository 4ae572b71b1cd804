#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::string run_in_child(const std::function<std::string()>& body)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return "the child failed: no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        const std::string said = body();
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(pipe_ends[1], said.data() + done, said.size() - done);
            if (n <= 0) ::_exit(1);
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    if (child < 0) {
        ::close(pipe_ends[0]);
        return "the child failed: no fork";
    }
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, std::size_t(n));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + std::to_string(status);
    return said;
}

}  // namespace testing_support
