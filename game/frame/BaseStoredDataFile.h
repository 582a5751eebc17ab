#pragma once
// Base of the records kept in a save file.
//
// A record type derives from it and describes itself for the serializer:
//   static constexpr std::string_view CLASS_NAME = "GameStorage+Stat";
//   template <class V> void VisitMembers(V& visit) { visit("CountGamePlay", CountGamePlay); ... }
// visiting every stored field (int32_t, double, float, ...) in file order. The class name, the
// member names, their order and their types are the file format: changing one makes older files
// unreadable. It may also have `bool CheckLoaded(const std::string& file)`, called after every
// load to clamp values the game cannot use and say whether it did.

namespace game {

struct BaseStoredDataFile {};

}  // namespace game
