#include "launcher/controller/launcher_presenter.hpp"

#include <sys/stat.h>

#include "launcher/controller/placeholder_text.hpp"
#include "launcher/controller/script_filter_rows.hpp"

namespace vesk::launcher {

ResultLines resultLines(const LauncherResults& results) {
  ResultLines out;
  std::size_t count = 0;
  for (const ResultSection& section : results.sections) {
    if (section.results.empty()) continue;
    out.lines.push_back(ListRow::header(section.title, section.hint));
    for (const RankedResult& result : section.results) {
      out.lines.push_back(ListRow::item(Row{result, std::nullopt, std::nullopt}));
      if (!result.item.id.starts_with("info:")) ++count;
    }
  }
  if (count != 0 && !results.isEmptyQuery) out.count = resultCountText(count);
  return out;
}

std::optional<FooterContent> footerFor(const LauncherSession& session, bool clipboardHistoryEnabled) {
  FooterInput input;
  input.actionsOpen = session.actionsOpen();
  const std::optional<LauncherResults>& results = session.results();
  input.hasResults = results.has_value();
  if (results) {
    if (results->navigation) input.typedDirectory = results->navigation->typedDirectory;
    input.isCalculation = results->isCalculation;
    input.isEmptyQuery = results->isEmptyQuery;
  }
  input.mode = session.mode();
  input.clipboardHistoryEnabled = clipboardHistoryEnabled;
  if (const Row* row = session.selectedRow()) {
    input.selectedKind = row->result.item.kind;
    input.selectedTitle = row->result.item.title;
    input.selectedLearnedBoost = row->result.learnedBoost;
  }
  return footerContent(input);
}

std::optional<ModeChipContent> chipFor(const LauncherSession& session) {
  std::optional<std::string> actionsTitle;
  if (session.actionTarget()) actionsTitle = session.actionTarget()->result.item.title;
  return modeChipContent(actionsTitle, session.mode());
}

std::string placeholderFor(const LauncherSession& session) {
  return placeholderText(session.actionsOpen(), session.mode());
}

std::optional<std::string> thumbnailPath(const SearchItem& item) {
  if (item.kind != ItemKind::file || !item.path || item.path->ends_with(".app")) return std::nullopt;
  struct stat info {};
  if (::stat(item.path->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  return item.path;
}

}  // namespace vesk::launcher
