#include "toolkit/ofShader.h"

// Placeholder until the GL services land: a program that never loads.
ofShader::~ofShader() = default;
bool ofShader::load(const std::string&, const std::string&) { return false; }
void ofShader::unload() {}
void ofShader::begin() {}
void ofShader::end() {}
void ofShader::setUniform1f(const char*, float) {}
void ofShader::setUniformTexture(const char*, const ofTexture&, int) {}
