// The windowed backend lands here (window, renderer, text, images, audio, input through SDL2).
