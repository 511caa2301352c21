#pragma once
// A test script for the headless driver: plain text, one step a line.
//
//   frames N                 run N frames
//   wait SECONDS             run frames at the fixed frame duration for that long
//   tap X Y                  touch down and up at a point (two frames)
//   swipe X1 Y1 X2 Y2        touch down, move, up (six frames)
//   touch-down X Y, touch-move X Y, touch-up X Y
//                            one phase of a touch each (one frame), so that a
//                            drag can be held, followed and looked at
//   press NAME               tap the centre of a button; fails when it is
//                            hidden, faded out, off the screen, covered or inert
//   key left|right|up|down|escape
//                            a key press (one frame)
//   screenshot FILE.png      the current picture, drawn by the backend
//   dump FILE.json           what is shown: names, places, texts, pictures
//   dump -                   the same on one line of standard output
//   dump-text NAME           the object's text, shown or not, as one line
//                            {"name": NAME, "text": TEXT} of standard output
//   expect-shown NAME        fails unless the object is visible
//   expect-hidden NAME       fails if the object is visible
//   expect-text NAME TEXT    fails unless the object's text is TEXT (the rest
//                            of the line, spaces included)
//   expect-clipboard TEXT    fails unless the clipboard holds TEXT (the rest of
//                            the line): a shared line, headless
//   expect-picture NAME PICTURE
//                            fails unless the object is visible and draws the
//                            picture PICTURE at full opacity
//   expect-over NAME PLACE   fails unless the object is visible with its
//                            centre inside the rectangle of PLACE (a mark
//                            on a square, say)
//   expect-uncovered NAME    fails unless the object is visible and nothing
//                            drawn after it overlaps its rectangle (a board
//                            left in view under a popup)
//   wait-until SECONDS NAME shown|hidden|text TEXT
//                            runs frames until the object is shown, hidden or
//                            shows TEXT; fails once SECONDS have passed
//   quit                     ends the run
//
// Points are in reference coordinates (720 x 1280, y down). NAME is an
// object's path ("Canvas/Consent/Yes") or a name used once. A line whose
// first character (after blanks) is '#' is a comment, and so is the rest of
// a line after " #", except in expect-text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace platform::script {

enum class StepKind {
  Frames, Wait, Tap, Swipe, TouchDown, TouchMove, TouchUp, Press, Key, Screenshot, Dump, DumpText, ExpectShown,
  ExpectHidden, ExpectText, ExpectClipboard, ExpectPicture, ExpectOver, ExpectUncovered, WaitUntil, Quit
};

struct Step {
  StepKind kind;
  int line = 0;
  std::string source;       // the line as written, for messages
  std::vector<float> numbers;
  std::string name;         // object, key or file
  std::string text;         // expect-text, expect-clipboard, wait-until ... text; expect-picture's picture; expect-over's PLACE
  StepKind until = StepKind::ExpectShown;  // wait-until: ExpectShown, ExpectHidden or ExpectText
};

// `s` in double quotes, for messages.
inline std::string Quoted(std::string_view s) {
  std::string q(1, '"');
  q.append(s).push_back('"');
  return q;
}

// The key a key step names; none for a name the step does not take.
std::optional<Key> KeyNamed(std::string_view name);

// False with "LINE: `SOURCE`: what is wrong" at the first bad line.
bool ParseScript(std::string_view text, std::vector<Step>& steps, std::string& error);
// One line numbered `lineNumber`: a step, or none for a blank or comment line.
bool ParseLine(std::string_view line, int lineNumber, std::optional<Step>& step, std::string& error);

}  // namespace platform::script
