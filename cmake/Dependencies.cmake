# Every third-party package comes from Debian (scripts/bootstrap.sh); nothing is downloaded here.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(Threads REQUIRED)
if(KORVANE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KORVANE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Physics (Bullet, through pkg-config: Debian's BulletConfig.cmake has a relative include path)
# and the GLU tessellator that turns 2D polygons with openings into triangles.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

# The window, GL context and input (SDL2), drawing through OpenGL, and Dear ImGui for 2D.
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# The analytics reports' store: an embedded SQLite database in the player's data directory.
find_package(SQLite3 REQUIRED)
