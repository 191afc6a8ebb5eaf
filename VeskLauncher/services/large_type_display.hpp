#pragma once
// Where a workflow run's large type goes: the launcher's large type window answers it, and
// the application hands that window to the workflow environment. Main thread only.
#include <QString>

namespace vesk {

class LargeTypeDisplay {
 public:
  virtual ~LargeTypeDisplay() = default;
  // Replaces any text shown.
  virtual void show(const QString& text) = 0;
};

}  // namespace vesk
