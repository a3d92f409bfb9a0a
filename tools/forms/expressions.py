"""Conditions, written as Python expressions over fields: `Setup.FastBoot == 1 and this > 3`."""

import ast

from . import ifr
from .ifr import Op, op, words

_OPERATORS = {
    ast.And: Op.AND,
    ast.Or: Op.OR,
    ast.Eq: Op.EQUAL,
    ast.NotEq: Op.NOT_EQUAL,
    ast.Gt: Op.GREATER_THAN,
    ast.GtE: Op.GREATER_EQUAL,
    ast.Lt: Op.LESS_THAN,
    ast.LtE: Op.LESS_EQUAL,
    ast.Add: Op.ADD,
    ast.Sub: Op.SUBTRACT,
    ast.Mult: Op.MULTIPLY,
}
_LARGEST_SHORT_OPERAND = 0xFFFF


def compile_expression(row, text, question_of):
    """The opcodes of a row's expression; `question_of` gives the question id of "Store.Field"."""

    def field(node):
        return question_of(ast.unparse(node))

    def postfix(node):
        match node:
            case ast.Name("this"):
                return [(Op.THIS, b"")]
            case ast.Constant(int(value)):
                return [(Op.UINT64, ifr.number(value, 8))]
            case ast.Attribute():
                return [(Op.QUESTION_REF1, words(field(node)))]
            case ast.Compare(ast.Attribute(), [ast.Eq()], [ast.Constant(int(value))]) \
                    if value <= _LARGEST_SHORT_OPERAND:
                return [(Op.EQ_ID_VAL, words(field(node.left), value))]
            case ast.Compare(ast.Attribute(), [ast.In()], [ast.Tuple() as listed]):
                values = ast.literal_eval(listed)
                return [(Op.EQ_ID_VAL_LIST, words(field(node.left), len(values), *values))]
            case ast.Compare(left, [operator], [right]) | ast.BinOp(left, operator, right) \
                    if type(operator) in _OPERATORS:
                return postfix(left) + postfix(right) + [(_OPERATORS[type(operator)], b"")]
            case ast.BoolOp(operator, [first, *others]):
                joined = [postfix(other) + [(_OPERATORS[type(operator)], b"")] for other in others]
                return sum(joined, postfix(first))
            case ast.UnaryOp(ast.Not(), operand):
                return postfix(operand) + [(Op.NOT, b"")]
        row.fail(f"IFR cannot say {ast.unparse(node)!r}")

    try:
        first, *rest = postfix(ast.parse(text, mode="eval").body)
    except (SyntaxError, ValueError):
        row.fail(f"{text!r} is not an expression")
    return op(*first, scope=b"".join(op(*step) for step in rest) or None)
