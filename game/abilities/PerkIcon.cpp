/*
 * Draws perk icons from tables of coloured sprites instead of one picture per perk. Awake builds a
 * fixed set of child layers once; SetIcon then splits the name into a base and a pip count, looks
 * up the base's shapes and lays them over the layers in table order, with the pips last. Layers
 * left over are hidden, so changing an icon creates no objects. SetIcon may run before Awake: the
 * name is stored, and Awake draws it once the layers exist.
 */
#include "game/abilities/PerkIcon.h"

#include <span>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/content/Fields.h"

namespace game {
namespace {

// One shape of an icon: a sprite, its rectangle as fractions of the icon's (x, y from the
// bottom-left, width, height) and its colour.
struct Shape {
  const char* sprite;
  // Fractions are scaled by the icon's size, so one table serves icons of any size. Values may
  // leave 0 to 1, as the pips do by starting slightly below the bottom edge.
  float x, y, w, h;
  // Packed as 0xRRGGBBAA; the lowest byte is opacity, so a value ending in 60 is translucent.
  uint32_t rgba;
};

// Ties a base name to its shape list. The span only points at the array, which is fine because the
// arrays are constants that live as long as the program.
struct IconShapes {
  std::string_view name;
  std::span<const Shape> shapes;
};

constexpr uint32_t DARK = 0x1B2533FF;

// Three barrels on a turret.
constexpr Shape MAIN_GUN[] = {{"Rounded", 0.12f, 0.08f, 0.76f, 0.34f, 0x3E8ED0FF},
                              {"Rounded", 0.44f, 0.30f, 0.12f, 0.62f, 0xFFE066FF},
                              {"Rounded", 0.22f, 0.30f, 0.12f, 0.48f, 0xFFE066FF},
                              {"Rounded", 0.66f, 0.30f, 0.12f, 0.48f, 0xFFE066FF}};
// A turret with shells flying off to both sides.
constexpr Shape SIDE_SHOTS[] = {{"Rounded", 0.30f, 0.08f, 0.40f, 0.34f, 0x3E8ED0FF},
                                {"Circle", 0.06f, 0.50f, 0.20f, 0.20f, 0xFFB020FF},
                                {"Circle", 0.74f, 0.50f, 0.20f, 0.20f, 0xFFB020FF},
                                {"Circle", 0.16f, 0.74f, 0.16f, 0.16f, 0xFFD060FF},
                                {"Circle", 0.68f, 0.74f, 0.16f, 0.16f, 0xFFD060FF}};
// A tank with a small cannon on each side.
constexpr Shape ALLIES[] = {{"Rounded", 0.34f, 0.16f, 0.32f, 0.50f, 0x3E8ED0FF},
                            {"Circle", 0.04f, 0.30f, 0.24f, 0.24f, 0x9AA8B8FF},
                            {"Circle", 0.72f, 0.30f, 0.24f, 0.24f, 0x9AA8B8FF},
                            {"Square", 0.13f, 0.50f, 0.06f, 0.30f, 0x9AA8B8FF},
                            {"Square", 0.81f, 0.50f, 0.06f, 0.30f, 0x9AA8B8FF}};
// A beam up the whole icon with its glow.
constexpr Shape LASER[] = {{"Rounded", 0.30f, 0.04f, 0.40f, 0.92f, 0xFF3B6B60},
                           {"Rounded", 0.42f, 0.04f, 0.16f, 0.92f, 0xFF3B6BFF},
                           {"Rounded", 0.46f, 0.04f, 0.08f, 0.92f, 0xFFD0DCFF},
                           {"Rounded", 0.24f, 0.04f, 0.52f, 0.18f, 0x3E8ED0FF}};
// A burst: a fire ball ringed with sparks.
constexpr Shape BLAST[] = {{"Circle", 0.18f, 0.18f, 0.64f, 0.64f, 0xFF6A20FF},
                           {"Circle", 0.32f, 0.32f, 0.36f, 0.36f, 0xFFE066FF},
                           {"Circle", 0.02f, 0.42f, 0.16f, 0.16f, 0xFF9A30FF},
                           {"Circle", 0.82f, 0.42f, 0.16f, 0.16f, 0xFF9A30FF},
                           {"Circle", 0.42f, 0.82f, 0.16f, 0.16f, 0xFF9A30FF},
                           {"Circle", 0.42f, 0.02f, 0.16f, 0.16f, 0xFF9A30FF}};
// A ball off a wall, with the path it came along.
constexpr Shape BOUNCE[] = {{"Square", 0.80f, 0.04f, 0.12f, 0.92f, 0x9AA8B8FF},
                            {"Circle", 0.10f, 0.10f, 0.14f, 0.14f, 0x5AD8FF70},
                            {"Circle", 0.30f, 0.28f, 0.16f, 0.16f, 0x5AD8FFA0},
                            {"Circle", 0.56f, 0.44f, 0.22f, 0.22f, 0x5AD8FFFF},
                            {"Circle", 0.30f, 0.64f, 0.16f, 0.16f, 0x5AD8FFA0},
                            {"Circle", 0.10f, 0.82f, 0.14f, 0.14f, 0x5AD8FF70}};
// A bubble round a tank.
constexpr Shape SHIELD[] = {{"Circle", 0.02f, 0.02f, 0.96f, 0.96f, 0x6FD3FFFF},
                            {"Circle", 0.12f, 0.12f, 0.76f, 0.76f, 0x1E4A6AFF},
                            {"Rounded", 0.34f, 0.30f, 0.32f, 0.40f, 0x3E8ED0FF},
                            {"Circle", 0.20f, 0.56f, 0.16f, 0.16f, 0xFFFFFF90}};
// Two drones over a tank.
constexpr Shape DRONES[] = {{"Rounded", 0.32f, 0.06f, 0.36f, 0.40f, 0x3E8ED0FF},
                            {"Circle", 0.04f, 0.56f, 0.30f, 0.30f, 0x4CD964FF},
                            {"Circle", 0.66f, 0.56f, 0.30f, 0.30f, 0x4CD964FF},
                            {"Circle", 0.13f, 0.65f, 0.12f, 0.12f, DARK},
                            {"Circle", 0.75f, 0.65f, 0.12f, 0.12f, DARK}};
// A first-aid cross.
constexpr Shape HEAL[] = {{"Rounded", 0.06f, 0.06f, 0.88f, 0.88f, 0xFFFFFFFF},
                          {"Square", 0.38f, 0.16f, 0.24f, 0.68f, 0x36C24AFF},
                          {"Square", 0.16f, 0.38f, 0.68f, 0.24f, 0x36C24AFF}};
// A heart with a plus.
constexpr Shape MAX_HEALTH[] = {{"Circle", 0.06f, 0.40f, 0.46f, 0.46f, 0xFF4A5AFF},
                                {"Circle", 0.48f, 0.40f, 0.46f, 0.46f, 0xFF4A5AFF},
                                {"Rounded", 0.22f, 0.10f, 0.56f, 0.56f, 0xFF4A5AFF},
                                {"Square", 0.64f, 0.74f, 0.30f, 0.08f, 0xFFFFFFFF},
                                {"Square", 0.75f, 0.63f, 0.08f, 0.30f, 0xFFFFFFFF}};
// A target.
constexpr Shape CRIT[] = {{"Circle", 0.04f, 0.04f, 0.92f, 0.92f, 0xFF3B30FF},
                          {"Circle", 0.18f, 0.18f, 0.64f, 0.64f, 0xFFFFFFFF},
                          {"Circle", 0.32f, 0.32f, 0.36f, 0.36f, 0xFF3B30FF},
                          {"Circle", 0.43f, 0.43f, 0.14f, 0.14f, 0xFFFFFFFF}};
// A heavy shell.
constexpr Shape POWER[] = {{"Rounded", 0.32f, 0.08f, 0.36f, 0.58f, 0xFF8A20FF},
                           {"Circle", 0.32f, 0.46f, 0.36f, 0.46f, 0xFF8A20FF},
                           {"Square", 0.32f, 0.14f, 0.36f, 0.08f, 0xA84A10FF},
                           {"Circle", 0.40f, 0.62f, 0.10f, 0.18f, 0xFFD0A0FF}};
// A shell with speed lines behind it.
constexpr Shape FIRE_RATE[] = {{"Circle", 0.54f, 0.32f, 0.40f, 0.40f, 0xFFE066FF},
                               {"Rounded", 0.06f, 0.62f, 0.40f, 0.08f, 0x5AD8FFFF},
                               {"Rounded", 0.02f, 0.48f, 0.46f, 0.08f, 0x5AD8FFFF},
                               {"Rounded", 0.06f, 0.34f, 0.40f, 0.08f, 0x5AD8FFFF}};
// The fallback for a name that has no entry in ICONS, so an unknown icon still shows something.
constexpr Shape PLAIN[] = {{"Rounded", 0.1f, 0.1f, 0.8f, 0.8f, 0x9AA8B8FF}};

// Names here carry no pip digit. One ending in 1, 2 or 3 could never be found, because Split
// removes that digit before the lookup.
constexpr IconShapes ICONS[] = {
    {"MainGun", MAIN_GUN}, {"SideShots", SIDE_SHOTS}, {"Allies", ALLIES},
    {"Laser", LASER},      {"Blast", BLAST},          {"Bounce", BOUNCE},
    {"Shield", SHIELD},    {"Drones", DRONES},        {"Heal", HEAL},
    {"MaxHealth", MAX_HEALTH}, {"Crit", CRIT},        {"Power", POWER},
    {"FireRate", FIRE_RATE},
};

// Each byte is divided by 255: 0xFF3B6B60 becomes red 1.0, green 0.23, blue 0.42 and alpha 0.38.
engine::Color ToColor(uint32_t rgba) {
  return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
          static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
}

// The name without its trailing pip digit, and the number of pips.
std::pair<std::string_view, int> Split(std::string_view name) {
  // "Crit3" gives "Crit" and 3, while "Crit4" stays whole with 0 pips and so matches no icon. The
  // returned view points into the caller's string and must not outlive it.
  if (!name.empty() && name.back() >= '1' && name.back() <= '3') {
    return {name.substr(0, name.size() - 1), name.back() - '0'};
  }
  return {name, 0};
}

// Expects a base name from Split; the comparison is exact and case-sensitive.
std::span<const Shape> ShapesOf(std::string_view name) {
  for (const IconShapes& icon : ICONS) {
    if (icon.name == name) return icon.shapes;
  }
  return PLAIN;
}

}  // namespace

void PerkIcon::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

bool PerkIcon::IsKnown(std::string_view name) {
  // Uses the same split as SetIcon, so "Power2" is known because "Power" is. False means that
  // SetIcon would draw the plain shape.
  const std::string_view base = Split(name).first;
  for (const IconShapes& icon : ICONS) {
    if (icon.name == base) return true;
  }
  return false;
}

void PerkIcon::Awake() {
  // The layers must exist before SetIcon, which skips any layer whose references are empty.
  MakeLayers();
  SetIcon(_fields._icon);
}

void PerkIcon::MakeLayers() {
  // The first layer stands for all of them, since the loop below fills the whole set in one go.
  // Without this test a second call would add another set of children.
  if (_layers[0].rect) return;  // made already
  for (size_t i = 0; i < MAX_SHAPES; ++i) {
    engine::GameObject* object =
        world().CreateGameObject("Shape" + std::to_string(i), &transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Anchors and pivot all sit at the bottom-left corner, so a position is an offset from the
    // icon's corner and sizeDelta is the plain width and height. Other values would shift every
    // shape in the tables.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    auto* image = object->AddComponent<engine::UIImage>();
    image->SetRaycastTarget(false);  // presses go to the button the icon sits on
    _layers[i] = {engine::Ref<engine::RectTransform>(rect), engine::Ref<engine::UIImage>(image)};
  }
}

void PerkIcon::SetIcon(std::string_view name) {
  // Awake passes a view of this very field; the test leaves the string untouched then, and spares
  // a copy when the same icon is set again.
  if (_fields._icon != name) _fields._icon = std::string(name);
  const auto [base, pips] = Split(name);
  const std::span<const Shape> shapes = ShapesOf(base);
  const auto* own = GetComponent<engine::RectTransform>();
  // The size is read at this moment, so an icon resized later keeps its old layout until SetIcon
  // runs again. Without a rectangle of its own the icon is laid out as 100 by 100.
  const glm::vec2 size = own ? own->sizeDelta() : glm::vec2(100.0f);
  size_t used = 0;
  auto place = [&](const Shape& shape) {
    // Shapes past the last layer are dropped without notice. The longest lists have 6 shapes, so
    // with 3 pips an icon needs up to 9 layers; pips are placed last and would be lost first.
    if (used >= MAX_SHAPES) return;
    Layer& layer = _layers[used++];
    engine::RectTransform* rect = layer.rect.Get();
    engine::UIImage* image = layer.image.Get();
    if (!rect || !image) return;
    // On a 100 by 100 icon, a shape at 0.12, 0.08 sized 0.76 by 0.34 lands at (12, 8) and measures
    // 76 by 34.
    rect->SetAnchoredPosition({shape.x * size.x, shape.y * size.y});
    rect->SetSizeDelta({shape.w * size.x, shape.h * size.y});
    if (image->sprite() != shape.sprite) image->SetSprite(shape.sprite);
    image->SetColor(ToColor(shape.rgba));
    // An earlier icon with fewer shapes may have switched this layer off.
    rect->gameObject().SetActive(true);
  };
  for (const Shape& shape : shapes) place(shape);
  // Size pips along the bottom edge: one, two or three white dots.
  for (int i = 0; i < pips; ++i) {
    // Each dot is 0.13 wide on a step of 0.15, which leaves a gap of 0.02: three pips start at
    // 0.02, 0.17 and 0.32.
    place({"Circle", 0.02f + 0.15f * static_cast<float>(i), -0.02f, 0.13f, 0.13f, 0xFFFFFFFF});
  }
  // Going from "MainGun3", which fills 7 layers, to "Heal", which fills 3, leaves four layers that
  // would still show the old icon.
  for (size_t i = used; i < MAX_SHAPES; ++i) {
    if (engine::RectTransform* rect = _layers[i].rect.Get()) rect->gameObject().SetActive(false);
  }
}

}  // namespace game
