#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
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

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);)
    parts.push_back(part);
  return parts;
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

namespace {

// The descriptors of one run: the child's standard input as the child sees it, and this side's
// ends of the pipes (-1 once closed).
struct Pipes {
  int child_stdin = -1, child_stdout = -1, child_stderr = -1;
  int feed = -1, out = -1, err = -1;
};

void CloseAndForget(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

Pipes MakePipes(const RunOptions& options) {
  Pipes pipes;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (options.stdin_path) {
    pipes.child_stdin = OpenOrThrow(*options.stdin_path, O_RDONLY);
  } else {
    if (pipe2(in_pipe, O_CLOEXEC) < 0) Throw("pipe");
    pipes.child_stdin = in_pipe[0];
    pipes.feed = in_pipe[1];
    if (options.nonblocking_stdin) SetNonBlocking(pipes.child_stdin);
  }
  if (pipe2(out_pipe, O_CLOEXEC) < 0 || pipe2(err_pipe, O_CLOEXEC) < 0) Throw("pipe");
  pipes.out = out_pipe[0];
  pipes.err = err_pipe[0];
  pipes.child_stdout =
      options.stdout_path ? OpenOrThrow(*options.stdout_path, O_WRONLY) : out_pipe[1];
  pipes.child_stderr = err_pipe[1];
  if (options.stdout_path) close(out_pipe[1]);
  return pipes;
}

// Starts the program (through the emulator, when it was built for another processor) with the
// pipes as its standard streams, and closes the child's ends here.
pid_t Start(const std::string& program_path, const RunOptions& options, Pipes& pipes) {
  const std::vector<std::string> emulator = EmulatorFor(program_path);
  const pid_t pid = fork();
  if (pid < 0) Throw("fork");
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);
    if (dup2(pipes.child_stdin, 0) < 0 || dup2(pipes.child_stdout, 1) < 0 ||
        dup2(pipes.child_stderr, 2) < 0)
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
  CloseAndForget(pipes.child_stdin);
  CloseAndForget(pipes.child_stdout);
  CloseAndForget(pipes.child_stderr);
  if (pipes.feed >= 0) SetNonBlocking(pipes.feed);
  return pid;
}

// One run's exchange with the child: the input fed, its output and errors collected, until both
// of its streams are closed or the time is up.
class Exchange {
 public:
  Exchange(const RunOptions& options, Pipes& pipes, RunResult& result)
      : options_(options), pipes_(pipes), result_(result), feed_(options) {}

  // Returns false when the time is up.
  bool Round(std::chrono::steady_clock::time_point deadline) {
    CloseFeedWhenDone();
    pollfd fds[3];
    int count = 0, feed_slot = -1, out_slot = -1, err_slot = -1;
    const auto watch = [&](int fd, short events, int& slot) {
      if (fd < 0) return;
      slot = count;
      fds[count++] = {fd, events, 0};
    };
    watch(input_written_ ? -1 : pipes_.feed, POLLOUT, feed_slot);
    watch(pipes_.out, POLLIN, out_slot);
    watch(pipes_.err, POLLIN, err_slot);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (poll(fds, static_cast<nfds_t>(count), static_cast<int>(std::min<long>(left.count(), 100))) <
        0) {
      if (errno != EINTR) Throw("poll");
      return true;
    }
    if (feed_slot >= 0 && fds[feed_slot].revents != 0) Feed(fds[feed_slot].revents);
    if (out_slot >= 0 && fds[out_slot].revents != 0) Drain(pipes_.out, result_.out);
    if (err_slot >= 0 && fds[err_slot].revents != 0) Drain(pipes_.err, result_.err);
    return true;
  }

  bool Done() const { return pipes_.out < 0 && pipes_.err < 0; }

 private:
  // All input written: the pipe is closed, at once, or for interactive use once a line is out.
  void CloseFeedWhenDone() {
    if (pipes_.feed < 0) return;
    if (!input_written_ && feed_.Done()) input_written_ = true;
    if (!input_written_) return;
    const bool line_seen = result_.out.find('\n') != std::string::npos;
    if (options_.keep_open && !line_seen) return;
    if (options_.keep_open) result_.closed_early = true;
    CloseAndForget(pipes_.feed);
  }

  // A child that stops reading needs none of the rest of the input.
  void Feed(short events) {
    if (events & (POLLERR | POLLHUP)) return StopFeeding();
    auto [data, size] = feed_.Pending();
    const ssize_t put = write(pipes_.feed, data, size);
    if (put > 0) {
      feed_.Consumed(static_cast<std::size_t>(put));
    } else if (put < 0 && errno == EPIPE) {
      StopFeeding();
    } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
      Throw("write to child");
    }
  }

  void StopFeeding() {
    CloseAndForget(pipes_.feed);
    input_written_ = true;
  }

  static void Drain(int& fd, std::string& into) {
    char chunk[65536];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got > 0) {
      into.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
      CloseAndForget(fd);
    }
  }

  const RunOptions& options_;
  Pipes& pipes_;
  RunResult& result_;
  InputFeed feed_;
  bool input_written_ = false;
};

void Wait(pid_t pid, RunResult& result) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) Throw("waitpid");
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

}  // namespace

RunResult RunProgram(const std::string& program_path, const RunOptions& options) {
  // A program may stop reading before its input is all written (it has what it needs, or a value
  // failed): writing on must fail with EPIPE, which the feed handles, not end the test with
  // SIGPIPE. The child restores the default before exec.
  signal(SIGPIPE, SIG_IGN);
  Pipes pipes = MakePipes(options);
  const pid_t pid = Start(program_path, options, pipes);
  RunResult result;
  Exchange exchange(options, pipes, result);
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  while (!exchange.Done()) {
    if (!exchange.Round(deadline)) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
  }
  for (int* fd : {&pipes.feed, &pipes.out, &pipes.err})
    CloseAndForget(*fd);
  Wait(pid, result);
  return result;
}

TempFile::TempFile(const std::string& text) {
  char name[] = "/tmp/count-test-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  path_ = name;
  std::ofstream(path_, std::ios::binary) << text;
}

TempFile::~TempFile() {
  std::remove(path_.c_str());
}

}  // namespace count_testing
