// Life: Conway's Game of Life for the GP2X handheld and the desktop.
#include "game/Game.h"

int main(int, char**) {
    Game game;
    game.run(); // never returns: the game ends by leaving the process
    return 0;
}
