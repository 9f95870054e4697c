// brimvault: the game in a desktop window.
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "hosts/desktop/DesktopHost.h"

// SDL's own main, where a platform needs one, calls this one
int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  hosts::DesktopOptions options;
  std::string error;
  if (!hosts::ParseDesktopOptions(args, options, error)) {
    std::cerr << "brimvault: " << error << "\n" << hosts::DesktopUsage();
    return 2;
  }
  if (options.help) {
    std::cout << hosts::DesktopUsage();
    return 0;
  }

  int code = 0;
  {
    hosts::DesktopHost host(options);
    if (host.Start(error)) code = host.Run();
    else {
      std::cerr << "brimvault: " << error << "\n";
      code = 1;
    }
  }
  SDL_Quit();
  return code;
}
