// The floor of start-up: a program that starts SDL video, opens a window the size the game
// opens (the logical 384x216 frame, scaled), and presents one frame. scripts/startup times
// the game against it.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("ZENTORRA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 384 * 3, 216 * 3,
                                       SDL_WINDOW_RESIZABLE);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!ren) return 1;
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    SDL_RenderPresent(ren);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
