// The one translation unit that holds the picture decoder's code. Only the
// two formats the library reads are compiled in, and sizes are capped so a
// hostile file cannot ask for gigabytes.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
