#pragma once
// The script runner of a dry run: every script process starts in the workflow's own folder.
#include <filesystem>

#include "workflows/script_runner.hpp"

namespace vesk {

struct ProcessScriptRunnerOverride : ScriptRunning {
  const ScriptRunning& base;
  std::filesystem::path directory;

  ProcessScriptRunnerOverride(const ScriptRunning& base, std::filesystem::path directory)
      : base(base), directory(std::move(directory)) {}

  // A process runner's work, in `directory` instead of its own folder; any other runner is
  // asked as it is (the folder does not apply to it).
  ScriptResult run(ScriptLanguage language, const std::string& script, const std::string& query,
                   const std::map<std::string, std::string>& variables, double timeout) const override;
};

}  // namespace vesk
