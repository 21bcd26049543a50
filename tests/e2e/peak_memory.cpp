// Runs a command and writes the most memory its process held at once (the peak of its
// resident set, in kilobytes, as getrusage reports it for a waited-for child) into a file:
//
//   peak_memory FILE COMMAND ARGS...
//
// It exits with the command's status (128 and the signal for one killed by a signal).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: peak_memory FILE COMMAND ARGS...\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execvp(argv[2], argv + 2);
    perror(argv[2]);
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 2;
  struct rusage usage;
  FILE *peak = fopen(argv[1], "w");
  if (getrusage(RUSAGE_CHILDREN, &usage) != 0 || !peak || fprintf(peak, "%ld\n", usage.ru_maxrss) < 0 ||
      fclose(peak) != 0)
    return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
