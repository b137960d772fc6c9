// The floor the window backend is measured against: the least an SDL2 program does to show a
// picture. It opens a window, makes one texture the size of the window, presents it, and then
// redraws it whole once a second, as the game's clock asks of the game (a floor that never
// redrew would make any idle figure look large), and when an event asks for it (an expose, a
// resize). With --frames N it presents N frames back to back instead and quits: --frames 1 is
// the start floor, timed as a whole process like the game's one-frame run, and a larger N the
// cost of one full-window frame. It writes the same log lines the game does ("first frame on
// screen", "N frames presented"), so the benchmark times both the same way.
// Usage: sdl_floor [--software] [--frames N] [--size WxH]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Args {
    bool software = false;
    long frames = -1;
    int width = 1280, height = 720;
};

Args parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software") == 0) a.software = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) a.frames = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &a.width, &a.height);
    }
    return a;
}

// A picture that is not one flat colour, so nothing downstream can skip it.
SDL_Texture* makePicture(SDL_Renderer* r, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x40;
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const Args a = parse(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, a.width, a.height,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = nullptr;
    if (window && !a.software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window && !renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game does in software
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* picture = makePicture(renderer, w, h);
    long presented = 0;
    auto present = [&] {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (++presented == 1) {
            std::printf("floor: first frame on screen (%dx%d)\n", w, h);
            std::fflush(stdout);
        }
    };
    present();
    const Uint64 first = SDL_GetTicks64();
    Uint64 next_second = first + 1000;
    bool running = true;
    while (running && (a.frames < 0 || presented < a.frames)) {
        SDL_Event e;
        if (a.frames >= 0) {
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) running = false;
            present();
            continue;
        }
        const Uint64 now = SDL_GetTicks64();
        if (now >= next_second) {
            present();
            next_second += 1000 * ((now - next_second) / 1000 + 1);
            continue;
        }
        if (!SDL_WaitEventTimeout(&e, static_cast<int>(next_second - now))) continue;
        if (e.type == SDL_QUIT) running = false;
        else if (e.type == SDL_WINDOWEVENT &&
                 (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            present();
    }
    std::printf("floor: %ld frames presented\n", presented);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
