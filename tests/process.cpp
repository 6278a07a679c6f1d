#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace count_testing {
namespace {

[[noreturn]] void Throw(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void SetNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) Throw("fcntl");
}

int OpenOrThrow(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) Throw("open " + path);
  return fd;
}

// Feeds the child's standard input: first the fixed text, then whatever the generator makes.
class InputFeed {
 public:
  explicit InputFeed(const RunOptions& options) : options_(options) {}

  // The bytes to write next (at most one chunk when chunking); empty when all is written.
  std::pair<const char*, std::size_t> Pending() {
    if (!from_generator_ && offset_ == options_.input.size() && options_.generator) {
      from_generator_ = true;
      offset_ = 0;
    }
    if (from_generator_ && offset_ == generated_.size() && !generator_done_) {
      generated_.resize(1 << 20);
      generated_.resize(options_.generator(generated_.data(), generated_.size()));
      generator_done_ = generated_.empty();
      offset_ = 0;
    }
    const std::string& source = from_generator_ ? generated_ : options_.input;
    std::size_t size = source.size() - offset_;
    if (!options_.chunks.empty()) {
      size = std::min(size, options_.chunks[chunk_index_ % options_.chunks.size()]);
    }
    return {source.data() + offset_, size};
  }

  void Consumed(std::size_t size) {
    offset_ += size;
    if (!options_.chunks.empty()) {
      ++chunk_index_;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }

  bool Done() { return Pending().second == 0; }

 private:
  const RunOptions& options_;
  std::string generated_;
  bool from_generator_ = false;
  bool generator_done_ = false;
  std::size_t offset_ = 0;
  std::size_t chunk_index_ = 0;
};

}  // namespace

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;)
    words.push_back(word);
  return words;
}

std::string ProgramPath(const std::string& name) {
  return std::string(COUNT_PROGRAM_DIR) + "/" + name;
}

// The emulator's command words, when the programs were built for another processor: each of them
// is started through it, and everything else (tools, the shell) directly.
std::vector<std::string> EmulatorFor(const std::string& path) {
  if (path.rfind(std::string(COUNT_PROGRAM_DIR) + "/", 0) != 0) return {};
  return Words(COUNT_PROGRAM_EMULATOR);
}

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

std::string ProgramCommand(const std::string& name) {
  std::string command;
  const std::string path = ProgramPath(name);
  for (const std::string& word : EmulatorFor(path))
    command += Quoted(word) + " ";
  return command + Quoted(path);
}

RunResult Shell(const std::string& command, const std::string& input) {
  RunOptions options;
  options.input = input;
  options.args = {"-c", command};
  options.timeout = std::chrono::milliseconds(60000);
  return RunProgram("/bin/sh", options);
}

RunResult RunProgram(const std::string& program_path, const std::string& input) {
  RunOptions options;
  options.input = input;
  return RunProgram(program_path, options);
}

RunResult RunProgram(const std::string& program_path, const RunOptions& options) {
  // A program may stop reading before its input is all written (it has what it needs, or a value
  // failed): writing on must fail with EPIPE, which the feed handles, not end the test with
  // SIGPIPE. The child restores the default before exec.
  signal(SIGPIPE, SIG_IGN);
  int in_pipe[2] = {-1, -1}, out_pipe[2], err_pipe[2];
  int child_stdin = -1, child_stdout = -1;
  if (options.stdin_path) {
    child_stdin = OpenOrThrow(*options.stdin_path, O_RDONLY);
  } else {
    if (pipe2(in_pipe, O_CLOEXEC) < 0) Throw("pipe");
    child_stdin = in_pipe[0];
    if (options.nonblocking_stdin) SetNonBlocking(child_stdin);
  }
  if (pipe2(out_pipe, O_CLOEXEC) < 0 || pipe2(err_pipe, O_CLOEXEC) < 0) Throw("pipe");
  child_stdout = options.stdout_path ? OpenOrThrow(*options.stdout_path, O_WRONLY) : out_pipe[1];

  const std::vector<std::string> emulator = EmulatorFor(program_path);
  pid_t pid = fork();
  if (pid < 0) Throw("fork");
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);
    if (dup2(child_stdin, 0) < 0 || dup2(child_stdout, 1) < 0 || dup2(err_pipe[1], 2) < 0)
      _exit(126);
    std::vector<char*> argv;
    for (const std::string& word : emulator)
      argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(const_cast<char*>(program_path.c_str()));
    for (const std::string& arg : options.args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }

  if (options.started) options.started(pid);
  close(child_stdin);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (options.stdout_path) close(child_stdout);
  int feed_fd = options.stdin_path ? -1 : in_pipe[1];
  if (feed_fd >= 0) SetNonBlocking(feed_fd);

  RunResult result;
  InputFeed feed(options);
  int out_fd = out_pipe[0], err_fd = err_pipe[0];
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  bool input_written = false;

  while (out_fd >= 0 || err_fd >= 0) {
    if (feed_fd >= 0 && !input_written && feed.Done()) input_written = true;
    if (feed_fd >= 0 && input_written) {
      bool line_seen = result.out.find('\n') != std::string::npos;
      if (!options.keep_open || line_seen) {
        if (options.keep_open) result.closed_early = true;
        close(feed_fd);
        feed_fd = -1;
      }
    }
    pollfd fds[3];
    int count = 0;
    int feed_slot = -1, out_slot = -1, err_slot = -1;
    if (feed_fd >= 0 && !input_written) {
      feed_slot = count;
      fds[count++] = {feed_fd, POLLOUT, 0};
    }
    if (out_fd >= 0) {
      out_slot = count;
      fds[count++] = {out_fd, POLLIN, 0};
    }
    if (err_fd >= 0) {
      err_slot = count;
      fds[count++] = {err_fd, POLLIN, 0};
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    int ready =
        poll(fds, static_cast<nfds_t>(count), static_cast<int>(std::min<long>(left.count(), 100)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      Throw("poll");
    }
    if (feed_slot >= 0 && fds[feed_slot].revents != 0) {
      if (fds[feed_slot].revents & (POLLERR | POLLHUP)) {
        // The child stopped reading: the rest of the input is never needed.
        close(feed_fd);
        feed_fd = -1;
        input_written = true;
      } else {
        auto [data, size] = feed.Pending();
        ssize_t put = write(feed_fd, data, size);
        if (put > 0) {
          feed.Consumed(static_cast<std::size_t>(put));
        } else if (put < 0 && errno == EPIPE) {
          close(feed_fd);
          feed_fd = -1;
          input_written = true;
        } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
          Throw("write to child");
        }
      }
    }
    auto drain = [](int& fd, std::string& into) {
      char chunk[65536];
      ssize_t got = read(fd, chunk, sizeof chunk);
      if (got > 0) {
        into.append(chunk, static_cast<std::size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        close(fd);
        fd = -1;
      }
    };
    if (out_slot >= 0 && fds[out_slot].revents != 0) drain(out_fd, result.out);
    if (err_slot >= 0 && fds[err_slot].revents != 0) drain(err_fd, result.err);
  }
  if (feed_fd >= 0) close(feed_fd);
  if (out_fd >= 0) close(out_fd);
  if (err_fd >= 0) close(err_fd);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) Throw("waitpid");
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace count_testing
