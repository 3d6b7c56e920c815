#pragma once
namespace engine {

// Single unloads every other loaded scene (except the kept-across-loads one) when the new scene
// loads; Additive keeps them. The numbers are the ones stored in data.
enum class LoadSceneMode { Single = 0, Additive = 1 };

} // namespace engine
