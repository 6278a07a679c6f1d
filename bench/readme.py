"""The parts of README.md that the benchmark scripts write: each lies between the lines
<!-- NAME: begin --> and <!-- NAME: end -->, and is replaced whole by the script's latest run, so
that the README's figures are a run's of the current code, never copied by hand."""
import os

README = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "README.md")


def replace_part(name, text):
    begin, end = f"<!-- {name}: begin -->\n", f"<!-- {name}: end -->\n"
    readme = open(README).read()
    if readme.count(begin) != 1 or readme.count(end) != 1 or readme.index(begin) > readme.index(end):
        raise SystemExit(f"README.md lacks one part between '{begin.strip()}' and '{end.strip()}'")
    head, rest = readme.split(begin)
    _, tail = rest.split(end)
    with open(README, "w") as out:
        out.write(head + begin + text.rstrip("\n") + "\n" + end + tail)
