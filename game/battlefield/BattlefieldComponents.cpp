/*
 * Tells the component registry which types the battlefield layer brings. They are passed as
 * template arguments, so a type added to a list also needs its header included above.
 */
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
#include "game/battlefield/TankMover.h"
#include "game/battlefield/TankTower.h"
#include "game/battlefield/WreckFade.h"

namespace game {

void RegisterBattlefieldComponents(engine::ComponentRegistry& registry) {
  // FigureTankData has no include of its own name; its declaration arrives through one of the
  // headers above.
  registry.Register<GamePlace, Border, Blink, Block, DefaultFigure, FigureBlockData, FigureTankData,
                    GameTimer, Generator, LineFigure, MoveLineFigure, WreckFade,
                    PlayerTriggerLose>();
  // Block refers to both and passes them a tank cell's move and attack types in
  // InitializationTank.
  registry.Register<TankMover, TankTower>();
  registry.Register<Decoration, GeneratorDecoration, MaterialMover>();
}

}  // namespace game
