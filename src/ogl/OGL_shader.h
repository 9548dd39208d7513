// Shader families: compiled per option combination, reloaded on request.
#pragma once

// Reloads every shader (the developer action "Reload Pixel Shaders...").
void OGL_shader_reload_cmd();
