#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace test {

// A folder of one test's own in the temporary folder, removed with everything in it when the test
// ends, so that tests run in parallel never share a file.
class Temporary_folder {
public:
    Temporary_folder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("timer555_test_" + std::to_string(random()) + "_" + std::to_string(random()));
        std::filesystem::create_directory(path_);
    }
    ~Temporary_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Temporary_folder(const Temporary_folder&) = delete;
    Temporary_folder& operator=(const Temporary_folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace test
