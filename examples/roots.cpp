// The roots of x³ − 2x² − 5x + 6, each with the radius of a disc proven to hold it.
#include <polyroots/polyroots.h>

#include <iostream>

int main()
{
    const polyroots::Result result = polyroots::solve({1, -2, -5, 6});
    for (const polyroots::Root &root : result.roots)
        std::cout << root.value.real() << ' ' << root.value.imag() << " ± " << root.radius << '\n';
    return result.status == polyroots::Status::complete ? 0 : 1;
}
