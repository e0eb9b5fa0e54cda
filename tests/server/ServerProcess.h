#pragma once
// Starts td-server as a child process on a free loopback port and stops it again. The server prints the address
// it serves on; the port is read from that line, so no port is ever guessed.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// The store's receipt key of every td-server that tests start (the server refuses to start without one).
inline const char* const kTestStoreKey = "test-store-key-0123456789abcdef0123";

class ServerProcess {
 public:
  ServerProcess() = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() { Stop(); }

  // args: everything after the program name; "--listen 127.0.0.1:0" is added. env: extra "KEY=VALUE" entries.
  bool Start(const std::string& program, std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    int out[2];
    if (pipe(out) != 0) return false;
    args.insert(args.begin(), {"--listen", "127.0.0.1:0"});
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    // Everything the child needs is built before the fork: after it only exec-safe calls run.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = {std::string("TD_BACKEND_STORE_KEY=") + kTestStoreKey};
    envCopy.insert(envCopy.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (auto& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execve(program.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    close(out[1]);
    out_ = fdopen(out[0], "r");
    char line[512];
    while (out_ && std::fgets(line, sizeof line, out_)) {
      const char* at = std::strstr(line, "://127.0.0.1:");
      if (at) {
        port_ = std::atoi(at + std::strlen("://127.0.0.1:"));
        url_ = std::string(std::strncmp(line, "td-server: serving https", 24) == 0 ? "https" : "http") +
               "://127.0.0.1:" + std::to_string(port_);
        return port_ > 0;
      }
    }
    Stop();
    return false;
  }

  // Sends SIGTERM and waits; returns the exit status (or -1).
  int Stop() {
    int status = -1;
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (out_) {
      std::fclose(out_);
      out_ = nullptr;
    }
    return status;
  }

  bool Alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  int port_ = 0;
  std::string url_;
};
