// Runs a built program as a child process with a chosen standard input and captures what it does.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace count_testing {

struct RunOptions {
  // Arguments after the program's name.
  std::vector<std::string> args;
  // Written to the child's standard input through a pipe, unless stdin_path is set.
  std::string input;
  // Opened as the child's standard input (a file, a directory, ...).
  std::optional<std::string> stdin_path;
  // Opened for writing as the child's standard output (such as /dev/full); otherwise captured.
  std::optional<std::string> stdout_path;
  // When not empty, the input goes into the pipe in pieces of these sizes, taken in turn, with a
  // short pause after each, so that the child's reads return partial tokens.
  std::vector<std::size_t> chunks;
  // Streams input after `input`: called with a buffer to fill, returns the bytes it put there, 0
  // at the end. For inputs too large to hold in memory.
  std::function<std::size_t(char*, std::size_t)> generator;
  // The pipe's read side is put in non-blocking mode before the child starts.
  bool nonblocking_stdin = false;
  // Interactive use: once all input is written the pipe stays open until the child has written a
  // complete line (or exited); only then is it closed.
  bool keep_open = false;
  std::chrono::milliseconds timeout{120000};
  // Called with the child's process id once it has started, before any input is written.
  std::function<void(int)> started;
};

struct RunResult {
  std::string out;
  std::string err;
  int exit_code = -1;         // -1 when the child did not exit normally
  int signal = 0;             // the signal that ended the child, if any
  bool timed_out = false;     // the child was killed after RunOptions::timeout
  bool closed_early = false;  // with keep_open: the line arrived while the pipe was still open
};

// The whitespace-separated words of a text.
std::vector<std::string> Words(const std::string& text);

// The parts of a text between separators, empty ones between two separators included.
std::vector<std::string> Split(const std::string& text, char separator);

// The path of a built program, such as "crosscount".
std::string ProgramPath(const std::string& name);

// A path as one shell word.
std::string Quoted(const std::string& path);

// The program as words for a shell command line: its path, after the emulator's words when it was
// built for another processor.
std::string ProgramCommand(const std::string& name);

RunResult RunProgram(const std::string& program_path, const RunOptions& options);

// Shorthand: the input through a pipe in one piece.
RunResult RunProgram(const std::string& program_path, const std::string& input);

// Runs a shell command line with the text as its standard input.
RunResult Shell(const std::string& command, const std::string& input = "");

// A file holding the text, removed when the value goes: standard input from a file, whose first
// read returns the whole text (a pipe's may return part of it).
class TempFile {
 public:
  explicit TempFile(const std::string& text);
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace count_testing
