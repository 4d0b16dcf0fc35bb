// WebGL 2 compiles GLSL ES 3.00: the shader files are translated when they are loaded.
#include "toolkit/shader_dialect.h"

bool ofShaderSourceForPlatform(ofShaderStage stage, std::string& source, const std::string& file, std::string& error) {
    ofGlslTranslation translation = ofTranslateToGlslEs3(source, stage, file);
    if (!translation.error.empty()) {
        error = std::move(translation.error);
        return false;
    }
    source = std::move(translation.source);
    return true;
}
