// The web page's program: the frame loop runs on after main returns.

#include "app/WebRunner.h"

int main() {
  app::StartWebPage();
  return 0;
}
