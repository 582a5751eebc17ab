#pragma once
// What a component header needs of the content reader: the reader's name for LoadFields and the
// enumeration-name table to specialise. The reader itself (engine/content/Fields.h, which brings
// in the JSON library) belongs in the .cpp that defines LoadFields, and the codecs of value types
// in their companion headers (engine/ColorFields.h and the like).

namespace engine {

class FieldReader;
class FieldContext;

// Names of an enumeration's members as content writes them; specialise per enumeration:
//   template <> struct EnumNames<MoveType> {
//     static constexpr std::array VALUES{std::pair{MoveType::Forword, "Forword"}, ...};
//   };
template <class E>
struct EnumNames;

}  // namespace engine
