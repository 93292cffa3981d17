// SPDX-License-Identifier: MIT
#include <cstdio>

int main() {
    std::puts("tenacts");
    return 0;
}
