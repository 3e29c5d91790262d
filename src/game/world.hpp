#pragma once
// The world's fixed maps and people. Only the pieces start-up and the story need so far.
namespace zt::world {

// One person standing on a map.
struct NPC {};

// Builds the fixed maps and the roster of people.
void load();

}  // namespace zt::world
