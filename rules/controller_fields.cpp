/*
 * Shares the running match through one unowned pointer, which must be replaced or cleared before
 * that match is destroyed.
 */
#include "rules/controller_fields.h"

namespace Chess_Usercontrol {

namespace {
const ControllerFields* running = nullptr;
}

void SetRunningController(const ControllerFields* controller) { running = controller; }

const ControllerFields* RunningController() { return running; }

BoardPoint RunningEnPassantTarget() { return running ? running->_EnPassantVector2 : BoardPoint{}; }

}  // namespace Chess_Usercontrol
