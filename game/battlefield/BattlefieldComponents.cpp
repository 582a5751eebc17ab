#include "game/battlefield/BattlefieldComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/battlefield/Blink.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/Border.h"
#include "game/battlefield/Decoration.h"
#include "game/battlefield/DefaultFigure.h"
#include "game/battlefield/FigureBlockData.h"
#include "game/battlefield/GamePlace.h"
#include "game/battlefield/GameTimer.h"
#include "game/battlefield/Generator.h"
#include "game/battlefield/GeneratorDecoration.h"
#include "game/battlefield/LineFigure.h"
#include "game/battlefield/MaterialMover.h"
#include "game/battlefield/MoveLineFigure.h"
#include "game/battlefield/PlayerTriggerLose.h"
#include "game/battlefield/WreckFade.h"

namespace game {

void RegisterBattlefieldComponents(engine::ComponentRegistry& registry) {
  registry.Register<GamePlace>("GamePlace");
  registry.Register<Border>("Border");
  registry.Register<Blink>("Blink");
  registry.Register<Block>("Block");
  registry.Register<Decoration>("Decoration");
  registry.Register<DefaultFigure>("DefaultFigure");
  registry.Register<FigureBlockData>("FigureBlockData");
  registry.Register<FigureTankData>("FigureTankData");
  registry.Register<GameTimer>("GameTimer");
  registry.Register<Generator>("Generator");
  registry.Register<GeneratorDecoration>("GeneratorDecoration");
  registry.Register<LineFigure>("LineFigure");
  registry.Register<MaterialMover>("MaterialMover");
  registry.Register<MoveLineFigure>("MoveLineFigure");
  registry.Register<WreckFade>("WreckFade");
  registry.Register<PlayerTriggerLose>("PlayerTriggerLose");
}

}  // namespace game
