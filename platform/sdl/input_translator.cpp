/*
 * Gathers SDL events into frame_ until Finish hands it over and starts the next. Handle sorts the
 * events; fingers and the left mouse button both go through Touch, which records who is down in
 * held_ and appends to frame_.touches. since_ runs parallel to frame_.touches, and Finish sorts by
 * it. held_ outlives the frame, so a finger resting still is reported again each time.
 */
#include "platform/sdl/input_translator.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// Leaves `key` unset when it returns false, so the result must be tested first.
bool KeyFor(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Escape; return true;  // a phone's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Enter; return true;
    default: return false;
  }
}

}  // namespace

void InputTranslator::Touch(std::int64_t source, TouchPhase phase, float x, float y) {
  auto it = held_.find(source);
  if (phase == TouchPhase::Began) {
    if (it != held_.end()) return;  // a repeated down without an up
    // The smallest number no held finger uses, so numbers stay small.
    int finger = 0;
    // With fingers 0 and 2 held, a new one gets 1.
    std::vector<int> used;
    for (const auto& [id, h] : held_) used.push_back(h.finger);
    while (std::find(used.begin(), used.end(), finger) != used.end()) ++finger;
    // downs_ only grows, so age can be compared even after a finger number is reused.
    it = held_.emplace(source, Held{finger, ++downs_, x, y, false}).first;
  }
  // Touches dropped by CancelAll end here too: a finger still on the glass is ignored until it
  // goes down again.
  if (it == held_.end()) return;  // moves and ups of a touch begun elsewhere
  Held& held = it->second;
  held.x = x;
  held.y = y;
  // Consecutive moves of one finger within a frame collapse into the last.
  if (phase == TouchPhase::Moved && !frame_.touches.empty() && frame_.touches.back().finger == held.finger &&
      frame_.touches.back().phase == TouchPhase::Moved) {
    // Only the last entry is compared, so moves of A, A, B, A leave three entries. The since_
    // entry already there still fits.
    frame_.touches.back().x = x;
    frame_.touches.back().y = y;
  } else {
    frame_.touches.push_back({held.finger, phase, x, y});
    // Pushed together with the touch: Finish looks up both by the same index.
    since_.push_back(held.since);
  }
  held.reported = true;
  // `held` refers into the map, so the erasing comes last.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) held_.erase(it);
}

void InputTranslator::CancelAll() {
  // Touch erases the canceled entry, which ends this loop and would invalidate the iterator of a
  // plain walk over held_.
  while (!held_.empty()) {
    const Held h = held_.begin()->second;
    Touch(held_.begin()->first, TouchPhase::Canceled, h.x, h.y);
  }
}

void InputTranslator::Handle(const SDL_Event& event, const Letterbox& window, int windowW, int windowH) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const float x = window.ToReferenceX(event.tfinger.x * float(windowW));
      const float y = window.ToReferenceY(event.tfinger.y * float(windowH));
      const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : event.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
      // A negative id becomes 0, so a finger is not taken for kMouse.
      Touch(std::max<std::int64_t>(0, event.tfinger.fingerId), phase, x, y);
      break;
    }
    // SDL also reports each finger as a mouse; those copies are skipped so a
    // touch is counted once.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      Touch(kMouse, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
            window.ToReferenceX(float(event.button.x)), window.ToReferenceY(float(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Motion without the left button is hovering and makes no touch.
      if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) break;
      Touch(kMouse, TouchPhase::Moved, window.ToReferenceX(float(event.motion.x)),
            window.ToReferenceY(float(event.motion.y)));
      break;
    case SDL_KEYDOWN: {
      Key key;
      // Auto-repeat is dropped: a key held down counts as one press.
      if (event.key.repeat == 0 && KeyFor(event.key.keysym.sym, key)) frame_.keysDown.push_back(key);
      break;
    }
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      frame_.quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      frame_.background = true;
      // The up may not arrive once in the background, and a touch left in held_ would be reported
      // Stationary frame after frame.
      CancelAll();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        frame_.background = true;
        CancelAll();
      }
      break;
    default:
      break;
  }
}

InputFrame InputTranslator::Finish() {
  for (auto& [id, held] : held_) {
    if (!held.reported) {
      frame_.touches.push_back({held.finger, TouchPhase::Stationary, held.x, held.y});
      since_.push_back(held.since);
    }
    held.reported = false;
  }
  // Stable: one finger's entries keep their order (a tap's Began before its Ended).
  std::vector<std::size_t> order(frame_.touches.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // If finger 0 lifts and returns while finger 1 stays down, their since values are 3 and 2, so
  // finger 1 comes first.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return since_[a] < since_[b]; });
  InputFrame done;
  done.keysDown = std::move(frame_.keysDown);
  done.quit = frame_.quit;
  done.background = frame_.background;
  for (std::size_t i : order) done.touches.push_back(frame_.touches[i]);
  // Clears quit and background as well, so each is reported in one frame only.
  frame_ = {};
  since_.clear();
  return done;
}

}  // namespace platform::sdl
