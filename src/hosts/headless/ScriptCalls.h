#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {
class World;
}

namespace hosts {

// Thrown by a call whose arguments do not fit the operation.
struct CallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The public operations a script may call, by "Component.Operation". Each handler finds the
// scene-wide instance of its component (or the first active one), converts the arguments and
// calls the operation; what it returns goes into the log of the next snapshot when not null.
class ScriptCalls {
 public:
  using Handler = std::function<nlohmann::json(engine::World&, const nlohmann::json& args)>;

  void Add(std::string name, Handler handler) { handlers[std::move(name)] = std::move(handler); }
  const Handler* Find(const std::string& name) const {
    auto it = handlers.find(name);
    return it == handlers.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Handler>& All() const { return handlers; }

  // Every operation of the game a script may call.
  static ScriptCalls Game();

 private:
  std::map<std::string, Handler> handlers;
};

}  // namespace hosts
