// Desktop OpenGL compiles the shader files' GLSL 1.20 as it is.
#include "toolkit/shader_dialect.h"

bool ofShaderSourceForPlatform(ofShaderStage, std::string&, const std::string&, std::string&) { return true; }
