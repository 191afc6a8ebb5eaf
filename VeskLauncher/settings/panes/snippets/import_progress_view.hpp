#pragma once
// Under the collections while an import runs: "Importing Work.alfredsnippets… 45%" over a
// thin bar filled to the same share. Hidden when no import runs. Main thread only.
#include <optional>

#include <QWidget>

#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

class TokenLabel;

class ImportProgressView final : public QWidget {
 public:
  explicit ImportProgressView(QWidget* parent = nullptr);

  void setImporting(const std::optional<ImportingFiles>& importing);
  QString text() const;
  int percent() const { return percent_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TokenLabel* label_ = nullptr;
  int percent_ = 0;
};

}  // namespace vesk
