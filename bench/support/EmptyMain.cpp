// The floor of a process start for the start-up benchmark: nothing but the shared libraries
// the lobby shell loads (bench/CMakeLists.txt links them all).
int main() {
  return 0;
}
