// Helpers shared by the unit tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/plat.h"

// A fresh empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    const std::string& path() const { return path_; }  // ends in "/"
    // Writes a file (binary, exactly these bytes) below the folder, making
    // the folders on the way.
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

private:
    std::string path_;
};

// Reads a whole file; "" when it cannot be read.
std::string read_file(const std::string& path);

// A test with a real OpenGL context (Mesa, offscreen) current for its body.
// The hidden window is 256x256 pixels.
class gl_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // RGBA bytes of one pixel of the back buffer, origin bottom left.
    void read_pixel(int x, int y, unsigned char rgba[4]);

    plat::window_id window = nullptr;
    plat::gl_context context = nullptr;
    static constexpr int width = 256;
    static constexpr int height = 256;
};
