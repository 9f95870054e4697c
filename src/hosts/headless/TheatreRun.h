#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessOptions.h"
#include "hosts/headless/Script.h"

namespace hosts {

class HeadlessRender;
class ReplayViewer;

// The replay theatre with no window (--theatre FILE): the recording watched in the viewer the
// player hosts show, at the fixed step, with its bar and its sound. The script presses the
// bar's controls, touches the screen (a drag along the scrubber seeks) and dumps: each dump
// writes a line of where the theatre stands and what its bar shows, and with --render the
// picture the player sees (the recording whole at its own aspect, the bar over it).
// --audio-out writes what the viewer plays, as the output device would have pulled it.
class TheatreRun {
 public:
  explicit TheatreRun(HeadlessOptions options);
  ~TheatreRun();

  // 0 on success; 2 for a script the theatre cannot follow (the message names its line), 1
  // for a picture or sound that could not be written. A recording it cannot play is no
  // failure: the card says why, as it would on screen.
  int Run(const std::vector<ScriptAction>& script, std::ostream& out, std::string& error);

 private:
  bool Apply(ReplayViewer& viewer, const ScriptAction& action, std::ostream& out, std::string& error);

  HeadlessOptions options;
  std::unique_ptr<HeadlessRender> pictures;
};

}  // namespace hosts
