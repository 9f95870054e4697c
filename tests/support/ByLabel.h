#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A run's snapshots by their labels, for `at.at("label")`; of two dumps with one label, the
// later one is kept.
inline std::map<std::string, nlohmann::json> ByLabel(const std::vector<nlohmann::json>& snapshots) {
  std::map<std::string, nlohmann::json> at;
  for (const nlohmann::json& s : snapshots) at[s["label"].get<std::string>()] = s;
  return at;
}
