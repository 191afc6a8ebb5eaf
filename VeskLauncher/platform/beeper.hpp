#pragma once
// The system beep: the answer to a key the application refuses. Main thread only. QtAlerts
// beeps through QApplication; ScriptedAlerts counts the beeps.
namespace vesk {

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void beep() = 0;
};

}  // namespace vesk
